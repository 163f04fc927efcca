// The numbers the filters' parameter interfaces and their callers share. The ids are the ones the
// system's decoder and brightness filter take; the callers (the playback engine, korvi-tool, the
// tests) name them from here.
#pragma once
#include "platform/sys/win_types.h"

namespace korvi::media {

// IDecoderParameters: the orientation switch and its two parameters (0 or 1 each).
constexpr UINT kDecoderOrientationOn = 1101;
constexpr UINT kDecoderFlip = 1112;    // upside down
constexpr UINT kDecoderMirror = 1113;  // left for right
// IDecoderParameters: the picture switch and the brightness, an offset on the 0..255 luma scale.
constexpr UINT kDecoderPictureOn = 205;
constexpr UINT kDecoderBrightness = 202;

// IBrightnessFilterParameters: the level, darker at the minimum and brighter at the maximum.
constexpr UINT kBrightnessFilterLevel = 1012;
constexpr int kBrightnessFilterMinLevel = -150;
constexpr int kBrightnessFilterMaxLevel = 150;

// IBasicAudio balance, in hundredths of a decibel: one channel silent at either end.
constexpr long kBalanceRightSilent = -10000;
constexpr long kBalanceLeftSilent = 10000;

}  // namespace korvi::media
