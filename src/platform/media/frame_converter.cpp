// Scaling decoded pictures in YUV, then converting the small result to 32-bit RGB.
#include "platform/media/frame_converter.h"

#include <cstring>

namespace korvi::media {

namespace {

// QImage::Format_RGB32 is 0xffRRGGBB in native byte order.
constexpr GstVideoFormat kImageFormat = G_BYTE_ORDER == G_LITTLE_ENDIAN ? GST_VIDEO_FORMAT_BGRx : GST_VIDEO_FORMAT_xRGB;

// Builds a converter that does no dithering and resamples linearly. gst_video_converter_new takes
// ownership of the config structure and may return null, which Prepare reports as failure.
GstVideoConverter* NewConverter(const GstVideoInfo& from, const GstVideoInfo& to)
{
    GstStructure* config =
        gst_structure_new("config", GST_VIDEO_CONVERTER_OPT_DITHER_METHOD, GST_TYPE_VIDEO_DITHER_METHOD,
                          GST_VIDEO_DITHER_NONE, GST_VIDEO_CONVERTER_OPT_RESAMPLER_METHOD,
                          GST_TYPE_VIDEO_RESAMPLER_METHOD, GST_VIDEO_RESAMPLER_METHOD_LINEAR, nullptr);
    return gst_video_converter_new(const_cast<GstVideoInfo*>(&from), const_cast<GstVideoInfo*>(&to), config);
}

// Same layout and timing as `like`, another size.
GstVideoInfo Resized(const GstVideoInfo& like, GstVideoFormat format, int width, int height)
{
    // gst_video_info_set_interlaced_format fills every field from the format, interlace mode and
    // size. Frame rate, colorimetry and chroma siting are then copied from `like`, so only the
    // size and possibly the format differ between stages.
    GstVideoInfo info;
    gst_video_info_set_interlaced_format(&info, format, GST_VIDEO_INFO_INTERLACE_MODE(&like), width, height);
    GST_VIDEO_INFO_FPS_N(&info) = GST_VIDEO_INFO_FPS_N(&like);
    GST_VIDEO_INFO_FPS_D(&info) = GST_VIDEO_INFO_FPS_D(&like);
    info.colorimetry = like.colorimetry;
    info.chroma_site = like.chroma_site;
    return info;
}

}  // namespace

FrameConverter::~FrameConverter() { Reset(); }

// Frees what Prepare built and nulls the pointers, so it can run from Prepare and again from the
// destructor. input_ and output_ stay stale, but Prepare's reuse check also needs a converter to
// exist.
void FrameConverter::Reset()
{
    if (scaler_)
        gst_video_converter_free(scaler_);
    if (colours_)
        gst_video_converter_free(colours_);
    if (scaled_)
        gst_buffer_unref(scaled_);
    scaler_ = colours_ = nullptr;
    scaled_ = nullptr;
}

bool FrameConverter::Prepare(const GstVideoInfo& input, const GstVideoInfo& output)
{
    // Reuse happens only when converters exist and both infos match exactly, stride and size
    // included, so a QImage with a different bytesPerLine also rebuilds the chain.
    if ((scaler_ || colours_) && gst_video_info_is_equal(&input, &input_) && gst_video_info_is_equal(&output, &output_))
        return true;
    Reset();
    input_ = input;
    output_ = output;
    const bool sameSize = GST_VIDEO_INFO_WIDTH(&input) == GST_VIDEO_INFO_WIDTH(&output) &&
                          GST_VIDEO_INFO_HEIGHT(&input) == GST_VIDEO_INFO_HEIGHT(&output);
    if (sameSize || GST_VIDEO_INFO_FORMAT(&input) == kImageFormat) {
        colours_ = NewConverter(input, output);  // nothing to scale, or already RGB: one pass
        return colours_ != nullptr;
    }
    // Example: 1920x1080 I420 into 688x387 gives scaledInfo_ as 688x387 I420. scaler_ shrinks the
    // picture in I420, colours_ turns the small I420 into BGRx or xRGB, and scaled_ holds the
    // picture between the two calls.
    scaledInfo_ =
        Resized(input, GST_VIDEO_INFO_FORMAT(&input), GST_VIDEO_INFO_WIDTH(&output), GST_VIDEO_INFO_HEIGHT(&output));
    scaler_ = NewConverter(input, scaledInfo_);
    colours_ = NewConverter(scaledInfo_, output);
    scaled_ = gst_buffer_new_allocate(nullptr, GST_VIDEO_INFO_SIZE(&scaledInfo_), nullptr);
    return scaler_ && colours_ && scaled_;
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

    GstVideoInfo output = Resized(input, kImageFormat, size.width(), size.height());
    // Stride and size follow the QImage, whose rows may be padded, so the converter writes each
    // row where QImage expects it.
    output.stride[0] = static_cast<gint>(image->bytesPerLine());
    output.size = static_cast<gsize>(image->sizeInBytes());
    if (!Prepare(input, output))
        return false;

    GstVideoFrame source;
    if (!gst_video_frame_map(&source, &input, buffer, GST_MAP_READ))
        return false;
    // The image's own memory is the destination: nothing is wrapped or allocated per frame.
    GstVideoFrame destination;
    // A hand-built frame: zeroed, then given the output info and plane 0 only, which is all a
    // packed 32-bit format has. It is never mapped or unmapped.
    std::memset(&destination, 0, sizeof destination);
    destination.info = output;
    destination.data[0] = image->bits();
    if (scaler_) {
        GstVideoFrame scaled;
        // scaled_ is mapped for each frame and unmapped right after. On failure the source,
        // already mapped, is released before returning.
        if (!gst_video_frame_map(&scaled, &scaledInfo_, scaled_, GST_MAP_READWRITE)) {
            gst_video_frame_unmap(&source);
            return false;
        }
        gst_video_converter_frame(scaler_, &source, &scaled);
        gst_video_converter_frame(colours_, &scaled, &destination);
        gst_video_frame_unmap(&scaled);
    } else {
        gst_video_converter_frame(colours_, &source, &destination);
    }
    gst_video_frame_unmap(&source);
    return true;
}

bool SampleSize(GstSample* sample, int* width, int* height)
{
    // A null sample gives false, and on false width and height are left untouched.
    GstCaps* caps = sample ? gst_sample_get_caps(sample) : nullptr;
    GstVideoInfo info;
    if (!caps || !gst_video_info_from_caps(&info, caps))
        return false;
    *width = GST_VIDEO_INFO_WIDTH(&info);
    *height = GST_VIDEO_INFO_HEIGHT(&info);
    return true;
}

}  // namespace korvi::media
