// The video decoder filter and its parameter interface.
#include "platform/media/video_decoder_filter.h"

#include "platform/media/filter_graph.h"

#include <gst/base/gstbasetransform.h>
#include <gst/video/video.h>
#include <algorithm>

namespace korvi::media {

std::shared_ptr<VideoDecoderFilter> VideoDecoderFilter::Create()
{
    // The chain is parser, decoder, videoflip, videobalance. The input pin is the parser's sink
    // and the output pin is the balance's source, and ApplyOrientation runs once so an upright
    // picture starts in passthrough.
    std::shared_ptr<VideoDecoderFilter> filter(new VideoDecoderFilter("FFDShow Decoder1"));
    GstElement* parser = MakeElement("h264parse");
    GstElement* decoder = MakeElement("avdec_h264");
    filter->flip_ = MakeElement("videoflip");
    filter->balance_ = MakeElement("videobalance");
    if (!filter->AddChain({parser, decoder, filter->flip_, filter->balance_}))
        return nullptr;
    GstPad* input = gst_element_get_static_pad(parser, "sink");
    GstPad* output = gst_element_get_static_pad(filter->balance_, "src");
    const bool exposed =
        filter->ExposePin(input, PINDIR_INPUT, "In") && filter->ExposePin(output, PINDIR_OUTPUT, "Out");
    gst_object_unref(input);
    gst_object_unref(output);
    if (!exposed)
        return nullptr;
    filter->ApplyOrientation();
    return filter;
}

HRESULT VideoDecoderFilter::PutParam(UINT id, int value)
{
    bool changed = false;
    // Any nonzero value turns a switch on. An unknown id returns E_INVALIDARG and changes nothing.
    switch (id) {
    case kDecoderOrientationOn:
        orientationOn_ = value != 0;
        changed = ApplyOrientation();
        break;
    case kDecoderFlip:
        flipped_ = value != 0;
        changed = ApplyOrientation();
        break;
    case kDecoderMirror:
        mirrored_ = value != 0;
        changed = ApplyOrientation();
        break;
    case kDecoderPictureOn:
        pictureOn_ = value != 0;
        changed = ApplyBrightness();
        break;
    case kDecoderBrightness:
        brightness_ = value;
        changed = ApplyBrightness();
        break;
    default: return E_INVALIDARG;
    }
    // The paused picture is redrawn only when the effective setting moved. For example, nothing is
    // redrawn when flip changes while orientation is off.
    if (changed && graph())
        graph()->RefreshPausedPicture();
    return S_OK;
}

bool VideoDecoderFilter::ApplyOrientation()
{
    const bool flip = orientationOn_ && flipped_;
    const bool mirror = orientationOn_ && mirrored_;
    // With the orientation switch off the picture stays upright whatever flip and mirror say. Both
    // on is a half turn, since upside down and left for right together equal a 180-degree
    // rotation.
    const GstVideoOrientationMethod method = flip && mirror ? GST_VIDEO_ORIENTATION_180
                                             : flip         ? GST_VIDEO_ORIENTATION_VERT
                                             : mirror       ? GST_VIDEO_ORIENTATION_HORIZ
                                                            : GST_VIDEO_ORIENTATION_IDENTITY;
    g_object_set(flip_, "video-direction", method, nullptr);
    // videoflip copies every frame even when it has nothing to do; upright, the frames pass by.
    auto* transform = GST_BASE_TRANSFORM(flip_);
    const bool passthrough = method == GST_VIDEO_ORIENTATION_IDENTITY;
    // Passthrough is changed only when it differs, and the source is reconfigured so the next
    // buffer renegotiates downstream.
    if (gst_base_transform_is_passthrough(transform) != passthrough) {
        gst_base_transform_set_passthrough(transform, passthrough);
        gst_base_transform_reconfigure_src(transform);
    }
    const bool changed = method != method_;
    method_ = method;
    return changed;
}

bool VideoDecoderFilter::ApplyBrightness()
{
    // The 0..255 luma offset becomes videobalance's -1..1 brightness: 51 gives 0.2, and 300 clamps
    // to 1.0. With the picture switch off the offset is 0 whatever the level.
    const double offset = pictureOn_ ? std::clamp(brightness_ / 255.0, -1.0, 1.0) : 0.0;
    g_object_set(balance_, "brightness", offset, nullptr);
    const bool changed = offset != offset_;
    offset_ = offset;
    return changed;
}

}  // namespace korvi::media
