// The SPS syntax as far as the cropping rectangle, with every value held to its legal range so a
// damaged set cannot make a size overflow.
#include "h264_sps.h"

#include "h264_bits.h"

namespace korvi::repair {

namespace {

// These are the profile_idc values for which the SPS carries chroma format, bit depths and scaling
// matrices before log2_max_frame_num. Any other profile goes straight on and keeps H264Sps's
// 4:2:0, 8-bit defaults.
bool HighProfile(uint32_t profile)
{
    switch (profile) {
    case 100:
    case 110:
    case 122:
    case 244:
    case 44:
    case 83:
    case 86:
    case 118:
    case 128:
    case 138:
    case 139:
    case 134:
    case 135: return true;
    default: return false;
    }
}

// A scaling list is delta-coded; only its length in the stream matters here.
bool SkipScalingList(RbspReader& reader, int size)
{
    // An entry reads a delta only while the running value is nonzero. Once a delta makes it zero,
    // the remaining entries read no bits, so how far the reader moves depends on the values. A
    // delta outside -128..127 refuses the set.
    int64_t last = 8, next = 8;
    for (int j = 0; j < size; ++j) {
        if (next != 0) {
            int64_t delta = 0;
            if (!reader.Se(&delta) || delta < -128 || delta > 127)
                return false;
            next = (last + delta + 256) % 256;
        }
        last = next == 0 ? last : next;
    }
    return true;
}

// Gives text such as "1920x1080" for the messages below.
std::string Size(uint32_t width, uint32_t height) { return std::to_string(width) + "x" + std::to_string(height); }

}  // namespace

bool ParseSps(const uint8_t* nal, size_t size, H264Sps* out)
{
    // The mask keeps the forbidden bit and the five type bits and drops nal_ref_idc. Any reference
    // priority passes, but the forbidden bit must be zero and the type 7. Four bytes cover the
    // header byte plus profile, constraint and level bytes.
    if (!nal || size < 4 || (nal[0] & 0x9F) != 7)
        return false;
    // The reader starts after the header byte and removes emulation-prevention bytes itself, so
    // `nal` is passed as it is stored.
    RbspReader r(nal + 1, size - 1);
    H264Sps s;
    if (!r.Bits(8, &s.profileIdc) || !r.Bits(8, &s.constraintFlags) || !r.Bits(8, &s.levelIdc) ||
        !r.UeAtMost(31, &s.id))
        return false;
    if (HighProfile(s.profileIdc)) {
        if (!r.UeAtMost(3, &s.chromaFormatIdc))
            return false;
        // With chroma format 3 and separate colour planes, ChromaArrayType below becomes 0, so
        // cropping uses single-pixel units.
        if (s.chromaFormatIdc == 3 && !r.Flag(&s.separateColourPlane))
            return false;
        uint32_t lumaMinus8 = 0, chromaMinus8 = 0;
        bool bypass = false;
        if (!r.UeAtMost(6, &lumaMinus8) || !r.UeAtMost(6, &chromaMinus8) || !r.Flag(&bypass) ||
            !r.Flag(&s.scalingMatrixPresent))
            return false;
        s.bitDepthLuma = 8 + lumaMinus8;
        s.bitDepthChroma = 8 + chromaMinus8;
        if (s.scalingMatrixPresent) {
            // There are eight lists without 4:4:4 and twelve with it. The first six are 4x4 lists
            // of 16 entries; the rest are 8x8 lists of 64.
            const int lists = s.chromaFormatIdc != 3 ? 8 : 12;
            for (int i = 0; i < lists; ++i) {
                bool present = false;
                if (!r.Flag(&present) || (present && !SkipScalingList(r, i < 6 ? 16 : 64)))
                    return false;
            }
        }
    }
    uint32_t minus4 = 0;
    if (!r.UeAtMost(12, &minus4) || !r.UeAtMost(2, &s.pocType))
        return false;
    s.log2MaxFrameNum = minus4 + 4;
    if (s.pocType == 0) {
        if (!r.UeAtMost(12, &minus4))
            return false;
        s.log2MaxPocLsb = minus4 + 4;
    } else if (s.pocType == 1) {
        bool alwaysZero = false;
        int64_t offset = 0;
        uint32_t cycle = 0;
        // Both offsets and every per-frame offset of the cycle are read into one variable and
        // dropped, because only their length in the stream matters. The cycle is held to 255
        // entries.
        if (!r.Flag(&alwaysZero) || !r.Se(&offset) || !r.Se(&offset) || !r.UeAtMost(255, &cycle))
            return false;
        for (uint32_t i = 0; i < cycle; ++i)
            if (!r.Se(&offset))
                return false;
    }
    bool gaps = false;
    uint32_t widthMinus1 = 0, heightMinus1 = 0;
    // Level 6.2 allows 139264 macroblocks a frame; a side of more than 1024 is no camera's.
    if (!r.UeAtMost(16, &s.maxNumRefFrames) || !r.Flag(&gaps) || !r.UeAtMost(1023, &widthMinus1) ||
        !r.UeAtMost(1023, &heightMinus1) || !r.Flag(&s.frameMbsOnly))
        return false;
    s.widthInMbs = widthMinus1 + 1;
    s.heightInMapUnits = heightMinus1 + 1;
    bool flag = false;
    // Only streams that may hold fields carry mb_adaptive_frame_field_flag.
    if (!s.frameMbsOnly && !r.Flag(&flag))  // mb_adaptive_frame_field_flag
        return false;
    bool cropping = false;
    if (!r.Flag(&flag) || !r.Flag(&cropping))  // direct_8x8_inference_flag, frame_cropping_flag
        return false;
    // The crop values are not range-checked when read. Each is at most 2^32-1 and a crop unit is
    // at most 4, so the 64-bit products below cannot overflow.
    if (cropping && (!r.Ue(&s.cropLeft) || !r.Ue(&s.cropRight) || !r.Ue(&s.cropTop) || !r.Ue(&s.cropBottom)))
        return false;
    if (!r.Flag(&flag))  // vui_parameters_present_flag: present, so the set is whole this far
        return false;

    // Example: 1080p, 4:2:0, frame-only. 120 macroblocks by 68 map units code 1920x1088.
    // cropBottom 4 times cropUnitY 2 removes 8 rows, leaving 1080. When frameMbsOnly is false,
    // both the coded height and the vertical crop unit double.
    const uint32_t chromaArrayType = s.separateColourPlane ? 0 : s.chromaFormatIdc;
    const uint64_t subWidth = chromaArrayType == 1 || chromaArrayType == 2 ? 2 : 1;
    const uint64_t subHeight = chromaArrayType == 1 ? 2 : 1;
    const uint64_t cropUnitX = chromaArrayType == 0 ? 1 : subWidth;
    const uint64_t cropUnitY = (chromaArrayType == 0 ? 1 : subHeight) * (s.frameMbsOnly ? 1 : 2);
    const uint64_t codedWidth = uint64_t(s.widthInMbs) * 16;
    const uint64_t codedHeight = uint64_t(s.heightInMapUnits) * 16 * (s.frameMbsOnly ? 1 : 2);
    const uint64_t cropX = cropUnitX * (uint64_t(s.cropLeft) + s.cropRight);
    const uint64_t cropY = cropUnitY * (uint64_t(s.cropTop) + s.cropBottom);
    // A crop that leaves no pixels refuses the set, so width and height are at least 1 and below
    // 2^32.
    if (cropX >= codedWidth || cropY >= codedHeight)
        return false;
    s.width = uint32_t(codedWidth - cropX);
    s.height = uint32_t(codedHeight - cropY);
    *out = s;
    return true;
}

std::string SpsMismatch(const H264Sps& reference, const H264Sps& recording)
{
    // Only the first difference found is reported, and the picture size is checked before any
    // other field.
    if (reference.width != recording.width || reference.height != recording.height)
        return "the reference recording is " + Size(reference.width, reference.height) + ", this recording is " +
               Size(recording.width, recording.height);
    auto differ = [](const char* what, uint32_t a, uint32_t b) {
        return std::string("the reference recording's stream differs from this recording's in ") + what + " (" +
               std::to_string(a) + " against " + std::to_string(b) + ")";
    };
    if (reference.id != recording.id)
        return differ("its parameter set id", reference.id, recording.id);
    if (reference.log2MaxFrameNum != recording.log2MaxFrameNum)
        return differ("the bits of its frame numbers", reference.log2MaxFrameNum, recording.log2MaxFrameNum);
    if (reference.pocType != recording.pocType)
        return differ("its picture order count type", reference.pocType, recording.pocType);
    // log2MaxPocLsb is compared only for type 0, the only type that reads it. The types are
    // already equal at this point.
    if (reference.pocType == 0 && reference.log2MaxPocLsb != recording.log2MaxPocLsb)
        return differ("the bits of its picture order counts", reference.log2MaxPocLsb, recording.log2MaxPocLsb);
    if (reference.frameMbsOnly != recording.frameMbsOnly)
        return differ("being interlaced", !reference.frameMbsOnly, !recording.frameMbsOnly);
    if (reference.chromaFormatIdc != recording.chromaFormatIdc ||
        reference.separateColourPlane != recording.separateColourPlane)
        return differ("its chroma format", reference.chromaFormatIdc, recording.chromaFormatIdc);
    if (reference.bitDepthLuma != recording.bitDepthLuma)
        return differ("its bit depth", reference.bitDepthLuma, recording.bitDepthLuma);
    // Fields not compared above, such as profile, level, chroma bit depth and maxNumRefFrames,
    // never produce a mismatch.
    return {};
}

}  // namespace korvi::repair
