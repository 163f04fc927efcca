// H.264 sequence parameter sets read from their bytes: the picture size (after cropping) and the
// fields a slice header's layout depends on. A container's width and height can be wrong or gone;
// the stream's own parameter set is what the decoder will follow.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace korvi::repair {

struct H264Sps {
    uint32_t profileIdc = 0;
    uint32_t constraintFlags = 0;
    uint32_t levelIdc = 0;
    uint32_t id = 0;
    uint32_t chromaFormatIdc = 1;  // 4:2:0 unless a high profile says otherwise
    bool separateColourPlane = false;
    uint32_t bitDepthLuma = 8, bitDepthChroma = 8;
    bool scalingMatrixPresent = false;
    uint32_t log2MaxFrameNum = 4;
    uint32_t pocType = 0;
    uint32_t log2MaxPocLsb = 4;  // pocType 0
    uint32_t maxNumRefFrames = 0;
    uint32_t widthInMbs = 0;
    uint32_t heightInMapUnits = 0;
    bool frameMbsOnly = true;
    uint32_t cropLeft = 0, cropRight = 0, cropTop = 0, cropBottom = 0;  // in crop units
    uint32_t width = 0, height = 0;                                     // pixels shown
};

// Parses one SPS NAL unit, its header byte included. False when the bytes are not a whole, valid
// SPS as far as the picture size (the VUI that may follow is not read).
bool ParseSps(const uint8_t* nal, size_t size, H264Sps* sps);

// Why pictures coded with `recording`'s parameters cannot be decoded with `reference`'s, in words
// for the user; empty when they can.
std::string SpsMismatch(const H264Sps& reference, const H264Sps& recording);

}  // namespace korvi::repair
