// The .gsf sidecar reader.
#include "telemetry/gsf_sidecar_reader.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace korvi::telemetry {

namespace {

// Record layout: offset ms, unused, X, Y, Z, then 12 unused bytes.
constexpr std::size_t kOffsetAt = 0;
// Bytes 4 to 7 of each record are the unused field after the offset.
constexpr std::size_t kXAt = 8;
constexpr std::size_t kYAt = 12;
constexpr std::size_t kZAt = 16;

// The four bytes are assembled as little-endian, whatever the host's byte order. For example,
// bytes FF FF FF FF give 0xFFFFFFFF, which the int32 cast turns into -1.
int Int32At(const std::array<char, kGsfRecordBytes>& record, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(record[at + i])) << (8 * i);
    return static_cast<std::int32_t>(value);
}

}  // namespace

void ReadGsfSidecar(std::istream& in, CTextData& data)
{
    std::array<char, kGsfHeaderBytes> header;
    // A stream shorter than the header adds no sample.
    if (!in.read(header.data(), header.size()))
        return;
    std::array<char, kGsfRecordBytes> record;
    // read fails on a partial record, so the loop ends there and a short trailing record is
    // dropped.
    while (in.read(record.data(), record.size())) {
        // The constructor clamps the three axes to plus or minus 120, while the offset is passed
        // through raw.
        data.AddGSensorSample(CGSensorData(Int32At(record, kXAt), Int32At(record, kYAt), Int32At(record, kZAt),
                                           Int32At(record, kOffsetAt)));
    }
}

bool ReadGsfSidecarFile(const std::filesystem::path& file, CTextData& data)
{
    // Binary mode keeps the stream from translating any byte of the records.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    ReadGsfSidecar(in, data);
    return true;
}

}  // namespace korvi::telemetry
