/*
 * Turns drive samples into a text GPS log of NMEA RMC sentences, one for each whole-second sample,
 * and a binary G-sensor file of fixed-size little-endian records. Both files go through
 * ReplaceFileAtomically. RmcSentence formats one fix and appends the XOR checksum of the
 * characters between '$' and '*'.
 */
#include "demo_sidecar_writer.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "settings_model/atomic_file_replace.h"

namespace korvi::tool {

namespace {

// Turns degrees into ddmm.mmmm, or dddmm.mmmm for longitude, and leaves the sign to the hemisphere
// letter. For example, 37.5172 becomes 3731.0320.
std::string NmeaAngle(double degrees, bool latitude)
{
    const double a = std::abs(degrees);
    const int whole = static_cast<int>(a);
    const double minutes = (a - whole) * 60.0;
    char text[32];
    std::snprintf(text, sizeof text, latitude ? "%02d%07.4f" : "%03d%07.4f", whole, minutes);
    return text;
}

void PutInt32(std::string& out, std::int32_t v)
{
    // Two's-complement bits are appended low byte first, so negative hundredths are stored as
    // signed 32-bit little-endian values.
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

// lround rounds halves away from zero, so −0.125 g is stored as −13.
int Hundredths(double g) { return static_cast<int>(std::lround(g * 100.0)); }

}  // namespace

std::string RmcSentence(const DriveSample& s, std::time_t utc)
{
    std::tm tm{};
    gmtime_r(&utc, &tm);
    char body[160];
    // The speed field is in knots, so km/h is divided by 1.852. The date is day, month, then
    // two-digit year.
    std::snprintf(body, sizeof body, "GPRMC,%02d%02d%02d.000,A,%s,%c,%s,%c,%.1f,%.1f,%02d%02d%02d,,,A", tm.tm_hour,
                  tm.tm_min, tm.tm_sec, NmeaAngle(s.latitudeDeg, true).c_str(), s.latitudeDeg >= 0 ? 'N' : 'S',
                  NmeaAngle(s.longitudeDeg, false).c_str(), s.longitudeDeg >= 0 ? 'E' : 'W', s.speedKmh / 1.852,
                  s.courseDeg, tm.tm_mday, tm.tm_mon + 1, tm.tm_year % 100);
    unsigned char sum = 0;
    for (const char* p = body; *p; ++p)
        sum ^= static_cast<unsigned char>(*p);
    char sentence[176];
    std::snprintf(sentence, sizeof sentence, "$%s*%02X", body, sum);
    return sentence;
}

bool WriteGpsSidecar(const std::filesystem::path& path, const std::vector<DriveSample>& drive, std::time_t startUtc)
{
    std::string text = "KORVI GPS LOG\r\nVERSION 1\r\nINTERVAL 1000\r\n";
    for (const auto& s : drive) {
        // Samples between whole seconds are skipped, so one sentence is written per second. Each
        // is stamped with startUtc plus the whole seconds of its offset.
        if (s.offsetMs % 1000 != 0)
            continue;
        text += std::to_string(s.offsetMs) + ':' + RmcSentence(s, startUtc + s.offsetMs / 1000) + "\r\n";
    }
    return settings::ReplaceFileAtomically(path, text);
}

bool WriteGsfSidecar(const std::filesystem::path& path, const std::vector<DriveSample>& drive)
{
    // The header is zero-filled, with the magic text and its terminating zero at the start. Each
    // record adds 20 bytes of fields and 12 zero bytes.
    std::string bytes(524, '\0');
    const char magic[] = "KORVI GSENSOR 1";
    std::memcpy(bytes.data(), magic, sizeof magic);
    for (const auto& s : drive) {
        PutInt32(bytes, s.offsetMs);
        PutInt32(bytes, 0);
        PutInt32(bytes, Hundredths(s.forwardG));
        PutInt32(bytes, Hundredths(s.lateralG));
        PutInt32(bytes, Hundredths(s.verticalG));
        bytes.append(12, '\0');
    }
    return settings::ReplaceFileAtomically(path, bytes);
}

}  // namespace korvi::tool
