// Bounded big- and little-endian reads over bytes that came from a file: every read checks the end,
// so a size field from a damaged recording can never carry a read past the data.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace korvi::repair {

struct ByteView {
    const uint8_t* data = nullptr;
    size_t size = 0;

    bool Has(size_t offset, size_t count) const { return offset <= size && count <= size - offset; }
    uint32_t Be32(size_t offset) const
    {
        if (!Has(offset, 4))
            return 0;
        const uint8_t* p = data + offset;
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
    uint16_t Be16(size_t offset) const { return Has(offset, 2) ? uint16_t(data[offset] << 8 | data[offset + 1]) : 0; }
    uint64_t Be64(size_t offset) const { return uint64_t(Be32(offset)) << 32 | Be32(offset + 4); }
    uint32_t Le32(size_t offset) const
    {
        if (!Has(offset, 4))
            return 0;
        const uint8_t* p = data + offset;
        return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
    std::string Tag(size_t offset) const
    {
        return Has(offset, 4) ? std::string(reinterpret_cast<const char*>(data + offset), 4) : std::string();
    }
    ByteView Sub(size_t offset, size_t count) const
    {
        if (offset > size)
            return {};
        return {data + offset, count < size - offset ? count : size - offset};
    }
};

// One ISO box: where its payload starts and ends inside the view it was read from. `complete` is
// false when the declared size runs past the view (the payload is then clamped to the view).
struct Box {
    std::string type;
    size_t start = 0;    // the box header
    size_t payload = 0;  // first byte after the header
    size_t end = 0;      // one past the last byte present
    uint64_t declaredEnd = 0;
    bool complete = false;
};

// The box at `offset`, or false when no box header fits there.
inline bool ReadBox(const ByteView& view, size_t offset, Box* box)
{
    if (!view.Has(offset, 8))
        return false;
    uint64_t size = view.Be32(offset);
    size_t header = 8;
    if (size == 1) {
        if (!view.Has(offset, 16))
            return false;
        size = view.Be64(offset + 8);
        header = 16;
    } else if (size == 0) {
        size = view.size - offset;  // to the end of the file
    }
    if (size < header)
        return false;
    box->type = view.Tag(offset + 4);
    box->start = offset;
    box->payload = offset + header;
    box->declaredEnd = offset + size;
    box->complete = size <= view.size - offset;
    box->end = box->complete ? offset + size_t(size) : view.size;
    return true;
}

}  // namespace korvi::repair
