// Loading both sidecars of a recording.
#include "telemetry/sidecar_loader.h"

#include "telemetry/gps_sidecar_reader.h"
#include "telemetry/gsf_sidecar_reader.h"
#include "telemetry/sidecar_names.h"

namespace korvi::telemetry {

void LoadSidecars(const std::filesystem::path& recording, CTextData& data)
{
    data.Clear();
    if (const auto gps = FindSidecar(recording, kGpsExtension))
        ReadGpsSidecarFile(*gps, data);
    if (const auto gsf = FindSidecar(recording, kGsfExtension))
        ReadGsfSidecarFile(*gsf, data);
}

}  // namespace korvi::telemetry
