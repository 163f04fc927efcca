// The H.264 video decoder with its picture parameters: h264parse ! avdec_h264 ! videoflip !
// videobalance. Flip, mirror and brightness act on the decoded picture, so the renderer, the
// window and a grab all see them.
#pragma once
#include "platform/media/element_filter.h"
#include "platform/media/filter_parameters.h"

#include <gst/video/video.h>
#include <memory>

namespace korvi::media {

class VideoDecoderFilter final : public ElementFilter, public IDecoderParameters {
public:
    static std::shared_ptr<VideoDecoderFilter> Create();  // null when an element is missing

    HRESULT PutParam(UINT id, int value) override;

private:
    using ElementFilter::ElementFilter;
    // Each returns whether the picture changes.
    bool ApplyOrientation();
    bool ApplyBrightness();

    GstElement* flip_ = nullptr;
    GstElement* balance_ = nullptr;
    bool orientationOn_ = false;
    bool flipped_ = false;
    bool mirrored_ = false;
    bool pictureOn_ = false;
    int brightness_ = 0;
    GstVideoOrientationMethod method_ = GST_VIDEO_ORIENTATION_IDENTITY;
    double offset_ = 0.0;
};

}  // namespace korvi::media
