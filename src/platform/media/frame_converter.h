// Turns one decoded picture into 32-bit pixels (QImage::Format_RGB32) of a given size. The picture
// is scaled first, in its own planar YUV layout, and only the small result is converted to RGB:
// a 1080p frame shown in a 688x387 window then costs about a seventh of a full-size conversion.
// Not thread-safe: one converter per thread of use.
#pragma once
#include <gst/gst.h>
#include <gst/video/video.h>
#include <QImage>
#include <QSize>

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
    void Reset();
    bool Prepare(const GstVideoInfo& input, const GstVideoInfo& output);

    GstVideoInfo input_{};
    GstVideoInfo output_{};
    GstVideoConverter* scaler_ = nullptr;   // input size -> output size, same layout; null when equal
    GstVideoConverter* colours_ = nullptr;  // scaled layout -> 32-bit RGB
    GstVideoInfo scaledInfo_{};
    GstBuffer* scaled_ = nullptr;  // the scaled picture, allocated once per size
};

// The picture size of a video sample; false when it has none.
bool SampleSize(GstSample* sample, int* width, int* height);

}  // namespace korvi::media
