// One-pass scaling and colour conversion of decoded pictures.
#include "platform/media/frame_converter.h"

#include <cstring>

namespace korvi::media {

namespace {

// QImage::Format_RGB32 is 0xffRRGGBB in native byte order.
constexpr GstVideoFormat kImageFormat = G_BYTE_ORDER == G_LITTLE_ENDIAN ? GST_VIDEO_FORMAT_BGRx : GST_VIDEO_FORMAT_xRGB;

}  // namespace

FrameConverter::~FrameConverter()
{
    if (converter_)
        gst_video_converter_free(converter_);
}

bool FrameConverter::Convert(GstSample* sample, QSize size, QImage* image)
{
    GstCaps* caps = gst_sample_get_caps(sample);
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstVideoInfo input;
    if (!caps || !buffer || !gst_video_info_from_caps(&input, caps) || size.isEmpty())
        return false;
    if (image->size() != size || image->format() != QImage::Format_RGB32)
        *image = QImage(size, QImage::Format_RGB32);
    if (image->isNull())
        return false;

    GstVideoInfo output;
    gst_video_info_set_format(&output, kImageFormat, size.width(), size.height());
    // The converter only changes size and layout; the timing fields must match the input's.
    GST_VIDEO_INFO_FPS_N(&output) = GST_VIDEO_INFO_FPS_N(&input);
    GST_VIDEO_INFO_FPS_D(&output) = GST_VIDEO_INFO_FPS_D(&input);
    GST_VIDEO_INFO_INTERLACE_MODE(&output) = GST_VIDEO_INFO_INTERLACE_MODE(&input);
    output.stride[0] = static_cast<gint>(image->bytesPerLine());
    output.size = static_cast<gsize>(image->sizeInBytes());

    if (!converter_ || !gst_video_info_is_equal(&input, &input_) || !gst_video_info_is_equal(&output, &output_)) {
        if (converter_)
            gst_video_converter_free(converter_);
        GstStructure* config = gst_structure_new(
            "config", GST_VIDEO_CONVERTER_OPT_DITHER_METHOD, GST_TYPE_VIDEO_DITHER_METHOD, GST_VIDEO_DITHER_NONE,
            GST_VIDEO_CONVERTER_OPT_RESAMPLER_METHOD, GST_TYPE_VIDEO_RESAMPLER_METHOD, GST_VIDEO_RESAMPLER_METHOD_LINEAR,
            nullptr);
        converter_ = gst_video_converter_new(&input, &output, config);
        input_ = input;
        output_ = output;
        if (!converter_)
            return false;
    }

    GstVideoFrame source;
    if (!gst_video_frame_map(&source, &input, buffer, GST_MAP_READ))
        return false;
    // The image's own memory is the destination: no buffer is wrapped or allocated per frame.
    GstVideoFrame destination;
    std::memset(&destination, 0, sizeof destination);
    destination.info = output;
    destination.data[0] = image->bits();
    gst_video_converter_frame(converter_, &source, &destination);
    gst_video_frame_unmap(&source);
    return true;
}

bool SampleSize(GstSample* sample, int* width, int* height)
{
    GstCaps* caps = sample ? gst_sample_get_caps(sample) : nullptr;
    GstVideoInfo info;
    if (!caps || !gst_video_info_from_caps(&info, caps))
        return false;
    *width = GST_VIDEO_INFO_WIDTH(&info);
    *height = GST_VIDEO_INFO_HEIGHT(&info);
    return true;
}

}  // namespace korvi::media
