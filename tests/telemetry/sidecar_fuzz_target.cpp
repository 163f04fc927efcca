// libFuzzer entry point over both sidecar readers and the exports of what they read. Built with
// -DKORVI_FUZZ=ON under clang; run as: sidecar_fuzz_target -max_total_time=300 CORPUS_DIR
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "telemetry/geojson_writer.h"
#include "telemetry/gps_sidecar_reader.h"
#include "telemetry/gpx_writer.h"
#include "telemetry/gsf_sidecar_reader.h"
#include "telemetry/kml_writer.h"

using namespace korvi::telemetry;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CTextData text;
    {
        std::istringstream in(bytes);
        ReadGpsSidecar(in, text);
    }
    {
        std::istringstream in(bytes);
        ReadGsfSidecar(in, text);
    }
    const std::vector<GpsTrack> tracks{{bytes.substr(0, 16), text.GpsSamples()}};
    std::ostringstream out;
    WriteGpx(out, tracks);
    WriteKml(out, tracks);
    WriteGeoJsonCollection(out, tracks);
    text.FindGpsSample(static_cast<int>(size));
    return 0;
}
