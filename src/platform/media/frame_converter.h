// Turns one decoded picture into 32-bit pixels (QImage::Format_RGB32) of a given size in a single
// pass: GStreamer's converter scales in the picture's own colour space and converts the result, so
// a 1080p frame shown in a 688x387 window costs a seventh of a full-size conversion. Not
// thread-safe: one converter per thread of use.
#pragma once
#include <QImage>
#include <QSize>
#include <gst/gst.h>
#include <gst/video/video.h>

namespace korvi::media {

class FrameConverter {
public:
    FrameConverter() = default;
    ~FrameConverter();
    FrameConverter(const FrameConverter&) = delete;
    FrameConverter& operator=(const FrameConverter&) = delete;

    // Converts into `image`, which is reallocated only when its size changes. False when the
    // sample holds no video frame or the size is empty.
    bool Convert(GstSample* sample, QSize size, QImage* image);

private:
    GstVideoConverter* converter_ = nullptr;
    GstVideoInfo input_{};
    GstVideoInfo output_{};
};

// The picture size of a video sample; false when it has none.
bool SampleSize(GstSample* sample, int* width, int* height);

}  // namespace korvi::media
