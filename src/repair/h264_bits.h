// Bit reads over an H.264 NAL unit's payload (the RBSP): emulation-prevention bytes are dropped as
// the bits are read, and every read past the end fails instead of reading on.
#pragma once
#include <cstddef>
#include <cstdint>

namespace korvi::repair {

class RbspReader {
public:
    // Reads [data, data + size); the bytes stay the caller's.
    RbspReader(const uint8_t* data, size_t size) : data_(data), size_(size) { Load(); }

    bool Bit(uint32_t* bit)
    {
        if (!haveByte_)
            return false;
        *bit = (current_ >> (7 - bitPos_)) & 1;
        if (++bitPos_ == 8) {
            bitPos_ = 0;
            Load();
        }
        return true;
    }
    // Up to 32 bits, most significant first.
    bool Bits(int count, uint32_t* value)
    {
        uint64_t v = 0;
        uint32_t bit = 0;
        for (int i = 0; i < count; ++i) {
            if (!Bit(&bit))
                return false;
            v = v << 1 | bit;
        }
        *value = uint32_t(v);
        return true;
    }
    bool Flag(bool* flag)
    {
        uint32_t bit = 0;
        if (!Bit(&bit))
            return false;
        *flag = bit != 0;
        return true;
    }
    // Unsigned exp-Golomb; at most 31 leading zeros, so the value fits.
    bool Ue(uint32_t* value)
    {
        int zeros = 0;
        uint32_t bit = 0;
        while (true) {
            if (!Bit(&bit))
                return false;
            if (bit)
                break;
            if (++zeros > 31)
                return false;
        }
        uint32_t rest = 0;
        if (!Bits(zeros, &rest))
            return false;
        *value = uint32_t((uint64_t(1) << zeros) - 1 + rest);
        return true;
    }
    // Signed exp-Golomb: 1, -1, 2, -2, ...
    bool Se(int64_t* value)
    {
        uint32_t k = 0;
        if (!Ue(&k))
            return false;
        *value = k & 1 ? int64_t(k / 2) + 1 : -int64_t(k / 2);
        return true;
    }
    // A Ue that must not exceed `max`.
    bool UeAtMost(uint32_t max, uint32_t* value) { return Ue(value) && *value <= max; }

private:
    void Load()
    {
        while (next_ < size_) {
            const uint8_t b = data_[next_++];
            if (zeros_ >= 2 && b == 3) {
                zeros_ = 0;
                continue;
            }
            zeros_ = b == 0 ? zeros_ + 1 : 0;
            current_ = b;
            haveByte_ = true;
            return;
        }
        haveByte_ = false;
    }

    const uint8_t* data_;
    size_t size_;
    size_t next_ = 0;
    int zeros_ = 0;
    uint8_t current_ = 0;
    int bitPos_ = 0;
    bool haveByte_ = false;
};

}  // namespace korvi::repair
