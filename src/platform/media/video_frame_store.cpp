// The renderer's kept and displayed frames.
#include "platform/media/video_frame_store.h"

#include <QPainter>
#include <cstring>

namespace korvi::media {

// Releases the one reference the store holds on the kept sample; the QImages free themselves.
VideoFrameStore::~VideoFrameStore()
{
    if (native_)
        gst_sample_unref(native_);
}

void VideoFrameStore::NoteTime(GstSample* sample)
{
    // Reset first, so a sample without a valid timestamp reports start 0 and length -1 instead of
    // the previous frame's times.
    start_ = 0;
    length_ = -1;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    const GstSegment* segment = gst_sample_get_segment(sample);
    if (!buffer || !GST_BUFFER_PTS_IS_VALID(buffer))
        return;
    // A frame cued for a seek may carry a later timestamp than the time asked for (reordered
    // frames): the segment's stream time is the recording's clock.
    guint64 time = GST_BUFFER_PTS(buffer);
    if (segment && segment->format == GST_FORMAT_TIME) {
        const guint64 streamTime = gst_segment_to_stream_time(segment, GST_FORMAT_TIME, time);
        if (streamTime != GST_CLOCK_TIME_NONE)
            time = streamTime;
    }
    // GStreamer times are nanoseconds and REFERENCE_TIME counts 100 ns units: a 40 ms duration of
    // 40,000,000 ns becomes 400,000.
    start_ = static_cast<REFERENCE_TIME>(time / 100);
    if (GST_BUFFER_DURATION_IS_VALID(buffer))
        length_ = static_cast<REFERENCE_TIME>(GST_BUFFER_DURATION(buffer) / 100);
}

void VideoFrameStore::MarkStale()
{
    std::lock_guard frame(frameMutex_);
    stale_ = true;
}

HRESULT VideoFrameStore::FrameTime(REFERENCE_TIME* start, REFERENCE_TIME* length) const
{
    std::lock_guard frame(frameMutex_);
    if (!native_)
        return E_FAIL;
    if (start)
        *start = start_;
    if (length)
        *length = length_;
    return stale_ ? S_FALSE : S_OK;
}

bool VideoFrameStore::Take(GstSample* sample)
{
    // Held through the whole conversion, so converter_ and back_ are used by one thread at a time;
    // frameMutex_ is only held briefly on either side, so the UI thread's paints don't wait for a
    // conversion.
    std::lock_guard convert(convertMutex_);
    QSize size;
    {
        std::lock_guard frame(frameMutex_);
        // Buffers are compared, not samples, because a cued frame and the same frame when it
        // starts playing arrive in different samples around one buffer.
        if (native_ && gst_sample_get_buffer(native_) == gst_sample_get_buffer(sample))
            return false;
        size = destination_.size();
    }
    // Runs without frameMutex_, on the size read above; a resize that lands meanwhile is caught up
    // by Paint.
    const bool converted = converter_.Convert(sample, size, &back_);
    std::lock_guard frame(frameMutex_);
    // The native frame is replaced even when conversion failed, so grabs and FrameTime follow the
    // newest frame while front_ keeps the last picture that converted.
    if (native_)
        gst_sample_unref(native_);
    native_ = gst_sample_ref(sample);
    stale_ = false;
    NoteTime(sample);
    if (!converted)
        return false;
    // A picture that no paint showed is being replaced; get_FramesDroppedInRenderer adds this
    // count to its dropped frames.
    if (!frontPainted_)
        ++replacedUnseen_;
    // The new picture goes to the front, and the old front becomes the buffer the next conversion
    // writes into.
    std::swap(front_, back_);
    frontPainted_ = false;
    return true;
}

void VideoFrameStore::SetDestination(const QRect& destination)
{
    std::lock_guard frame(frameMutex_);
    destination_ = destination;
}

QRect VideoFrameStore::Destination() const
{
    std::lock_guard frame(frameMutex_);
    return destination_;
}

bool VideoFrameStore::HasFrame() const
{
    std::lock_guard frame(frameMutex_);
    return native_ != nullptr;
}

bool VideoFrameStore::Paint(QPainter& painter)
{
    // Deferred, because it may only be taken after frameMutex_ is released, keeping the order
    // convertMutex_ then frameMutex_.
    std::unique_lock convert(convertMutex_, std::defer_lock);
    std::unique_lock frame(frameMutex_);
    if (native_ && front_.size() != destination_.size()) {
        // The extra reference keeps the sample alive if Take replaces native_ while frameMutex_ is
        // released.
        GstSample* sample = gst_sample_ref(native_);
        const QSize size = destination_.size();
        frame.unlock();
        convert.lock();
        const bool converted = converter_.Convert(sample, size, &back_);
        gst_sample_unref(sample);
        frame.lock();
        // Checked again under the lock: Take may already have swapped in a picture at the new
        // size, or the destination may have changed again, leaving back_ at a size that no longer
        // fits.
        if (converted && front_.size() != destination_.size() && back_.size() == destination_.size()) {
            std::swap(front_, back_);
            frontPainted_ = false;
        }
    }
    if (front_.isNull())
        return false;
    // A 1280x720 picture for a 1280x720 destination is drawn 1:1 at the top left; any other size
    // is stretched into the rectangle.
    if (front_.size() == destination_.size())
        painter.drawImage(destination_.topLeft(), front_);
    else
        painter.drawImage(destination_, front_);  // only until the next frame at the new size
    // Counts each picture once, however many paints show it.
    if (!frontPainted_) {
        frontPainted_ = true;
        ++painted_;
    }
    return true;
}

HRESULT VideoFrameStore::CopyNativeImage(BYTE** dib) const
{
    if (!dib)
        return E_POINTER;
    *dib = nullptr;
    GstSample* sample = nullptr;
    {
        std::lock_guard frame(frameMutex_);
        if (stale_)
            return VFW_E_WRONG_STATE;
        if (native_)
            sample = gst_sample_ref(native_);
    }
    if (!sample)
        return E_FAIL;
    int width = 0;
    int height = 0;
    QImage picture;
    // A converter of its own, so a grab neither takes convertMutex_ nor overwrites back_.
    FrameConverter converter;
    const bool converted =
        SampleSize(sample, &width, &height) && converter.Convert(sample, QSize(width, height), &picture);
    gst_sample_unref(sample);
    if (!converted)
        return E_FAIL;

    // Four bytes per pixel, so rows need no padding: 1920x1080 gives 7,680-byte rows and 8,294,400
    // pixel bytes after the header.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(height);
    auto* memory = static_cast<BYTE*>(CoTaskMemAlloc(sizeof(BITMAPINFOHEADER) + pixelBytes));
    if (!memory)
        return E_OUTOFMEMORY;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    // A positive height marks a bottom-up bitmap, matching the reversed row copy below.
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<std::uint32_t>(pixelBytes);
    std::memcpy(memory, &header, sizeof header);
    BYTE* pixels = memory + sizeof header;
    // Row y of the picture goes to row height-1-y of the bitmap, so the top row ends up last in
    // memory.
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels + static_cast<std::size_t>(height - 1 - y) * rowBytes, picture.constScanLine(y), rowBytes);
    *dib = memory;
    return S_OK;
}

bool VideoFrameStore::NativeSize(int* width, int* height) const
{
    std::lock_guard frame(frameMutex_);
    return SampleSize(native_, width, height);
}

int VideoFrameStore::FramesPainted() const
{
    std::lock_guard frame(frameMutex_);
    return painted_;
}

int VideoFrameStore::FramesReplacedUnseen() const
{
    std::lock_guard frame(frameMutex_);
    return replacedUnseen_;
}

}  // namespace korvi::media
