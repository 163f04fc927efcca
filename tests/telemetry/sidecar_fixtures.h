// Hand-made sidecars for the telemetry tests.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvi::test {

// The camera writes three header lines before the data; their content is never read.
inline const std::string kGpsHeader = "KORVI GPS\nversion 1\n-\n";

// A .gps sidecar: the header, then the given "offset:sentence" lines, each ended by "\n".
inline std::string GpsSidecar(const std::vector<std::string>& dataLines)
{
    std::string text = kGpsHeader;
    for (const auto& line : dataLines)
        text += line + "\n";
    return text;
}

// A recorded NMEA log in the .gps form: every physical line of the log gets an offset of
// stepMs * its index in front; line ends (LF or CRLF, or none at the end) are kept as they are.
inline std::string WrapLogAsGpsSidecar(const std::string& log, int stepMs)
{
    std::string text = kGpsHeader;
    size_t start = 0;
    int index = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        end = end == std::string::npos ? log.size() : end + 1;
        text += std::to_string(index * stepMs) + ":" + log.substr(start, end - start);
        start = end;
        ++index;
    }
    return text;
}

struct GsfRecord {
    std::int32_t offsetMs, x, y, z;
};

// A .gsf sidecar: a 524-byte header, one 32-byte little-endian record per sample, then
// `trailingBytes` bytes of a cut-off record.
inline std::string GsfSidecar(const std::vector<GsfRecord>& records, size_t trailingBytes = 0)
{
    std::string bytes(524, '\x5A');
    const auto put = [&bytes](std::int32_t value) {
        const auto u = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
    };
    for (const auto& r : records) {
        put(r.offsetMs);
        put(0x11111111);  // unused word: must not leak into the sample
        put(r.x);
        put(r.y);
        put(r.z);
        bytes.append(12, '\x77');
    }
    bytes.append(trailingBytes, '\x33');
    return bytes;
}

// A data line as the camera writes it: 2 s into the recording, 03:12:05 UTC, 37°31.1234'N
// 127°01.5'E, 10.5 knots.
inline const std::string kExampleLine = "2000:$GPRMC,031205.000,A,3731.1234,N,12701.5000,E,10.5,87.3,150712,,,A*6C";

}  // namespace korvi::test
