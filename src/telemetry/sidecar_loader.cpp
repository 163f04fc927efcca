// Loading both sidecars of a recording.
#include "telemetry/sidecar_loader.h"

#include "platform/sys/log.h"
#include "telemetry/gps_sidecar_reader.h"
#include "telemetry/gsf_sidecar_reader.h"
#include "telemetry/sidecar_names.h"

namespace korvi::telemetry {

void LoadSidecars(const std::filesystem::path& recording, CTextData& data)
{
    // Cleared first so no samples of the previous recording remain, even when this one has no
    // sidecars.
    data.Clear();
    // An absent sidecar is skipped silently; one that is found but fails to read logs a warning,
    // and the other sidecar is still read.
    if (const auto gps = FindSidecar(recording, kGpsExtension); gps && !ReadGpsSidecarFile(*gps, data))
        sys::LogF(sys::kLogTelemetry, sys::LogLevel::Warning, "cannot read %s", gps->c_str());
    if (const auto gsf = FindSidecar(recording, kGsfExtension); gsf && !ReadGsfSidecarFile(*gsf, data))
        sys::LogF(sys::kLogTelemetry, sys::LogLevel::Warning, "cannot read %s", gsf->c_str());
}

}  // namespace korvi::telemetry
