// The renderer's kept and displayed frames.
#include "platform/media/video_frame_store.h"

#include <QPainter>
#include <cstring>

namespace korvi::media {

VideoFrameStore::~VideoFrameStore()
{
    if (native_)
        gst_sample_unref(native_);
}

bool VideoFrameStore::Take(GstSample* sample)
{
    std::lock_guard convert(convertMutex_);
    QSize size;
    {
        std::lock_guard frame(frameMutex_);
        if (native_ && gst_sample_get_buffer(native_) == gst_sample_get_buffer(sample))
            return false;
        size = destination_.size();
    }
    const bool converted = converter_.Convert(sample, size, &back_);
    std::lock_guard frame(frameMutex_);
    if (native_)
        gst_sample_unref(native_);
    native_ = gst_sample_ref(sample);
    if (!converted)
        return false;
    if (!frontPainted_)
        ++replacedUnseen_;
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
    std::unique_lock convert(convertMutex_, std::defer_lock);
    std::unique_lock frame(frameMutex_);
    if (native_ && front_.size() != destination_.size()) {
        GstSample* sample = gst_sample_ref(native_);
        const QSize size = destination_.size();
        frame.unlock();
        convert.lock();
        const bool converted = converter_.Convert(sample, size, &back_);
        gst_sample_unref(sample);
        frame.lock();
        if (converted && front_.size() != destination_.size() && back_.size() == destination_.size()) {
            std::swap(front_, back_);
            frontPainted_ = false;
        }
    }
    if (front_.isNull())
        return false;
    if (front_.size() == destination_.size())
        painter.drawImage(destination_.topLeft(), front_);
    else
        painter.drawImage(destination_, front_);  // only until the next frame at the new size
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
        if (native_)
            sample = gst_sample_ref(native_);
    }
    if (!sample)
        return E_FAIL;
    int width = 0;
    int height = 0;
    QImage picture;
    FrameConverter converter;
    const bool converted =
        SampleSize(sample, &width, &height) && converter.Convert(sample, QSize(width, height), &picture);
    gst_sample_unref(sample);
    if (!converted)
        return E_FAIL;

    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(height);
    auto* memory = static_cast<BYTE*>(CoTaskMemAlloc(sizeof(BITMAPINFOHEADER) + pixelBytes));
    if (!memory)
        return E_OUTOFMEMORY;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<std::uint32_t>(pixelBytes);
    std::memcpy(memory, &header, sizeof header);
    BYTE* pixels = memory + sizeof header;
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
