// The renderer's frames, shared between the video sink's streaming thread and the UI thread. It keeps
// the latest decoded frame at its native size (for grabs) and that frame converted once to the
// window's size (for painting), double-buffered so the streaming thread never waits on a paint.
// Lock order: convertMutex_, then frameMutex_.
#pragma once
#include "platform/media/frame_converter.h"
#include "platform/media/media_types.h"

#include <gst/gst.h>
#include <QImage>
#include <QRect>
#include <mutex>

class QPainter;

namespace korvi::media {

class VideoFrameStore {
public:
    VideoFrameStore() = default;
    ~VideoFrameStore();
    VideoFrameStore(const VideoFrameStore&) = delete;
    VideoFrameStore& operator=(const VideoFrameStore&) = delete;

    // Streaming thread. Keeps the frame and converts it for the window; true when a new picture is
    // ready to paint. The same frame handed in twice (a cued frame that then starts playing) is
    // converted once.
    bool Take(GstSample* sample);

    // UI thread. Where in the window the picture goes.
    void SetDestination(const QRect& destination);
    QRect Destination() const;
    // UI thread, inside a paint of the window. False when there is no picture yet. Converts the
    // kept frame again first when the destination changed size since it was converted.
    bool Paint(QPainter& painter);
    bool HasFrame() const;

    // Streaming thread, as a flushing seek passes the renderer: the kept frame is from before the
    // seek until a frame of the seek arrives. It is still painted (the window has nothing newer),
    // but it is no longer the picture of the current position.
    void MarkStale();
    // Any thread. The kept frame's time on the recording's clock and its length (-1 when the
    // stream does not say): S_OK, S_FALSE when it is stale, E_FAIL when there is none.
    HRESULT FrameTime(REFERENCE_TIME* start, REFERENCE_TIME* length) const;

    // Any thread. The kept frame at its native size as a packed bottom-up 32-bit bitmap;
    // VFW_E_WRONG_STATE when it is stale: a grab must not pass an old picture off as the new one.
    HRESULT CopyNativeImage(BYTE** dib) const;
    bool NativeSize(int* width, int* height) const;

    int FramesPainted() const;
    int FramesReplacedUnseen() const;

private:
    void NoteTime(GstSample* sample);  // frameMutex_ held

    std::mutex convertMutex_;  // guards converter_ and back_
    FrameConverter converter_;
    QImage back_;

    mutable std::mutex frameMutex_;  // guards everything below
    GstSample* native_ = nullptr;
    bool stale_ = false;
    REFERENCE_TIME start_ = 0;
    REFERENCE_TIME length_ = -1;
    QImage front_;
    bool frontPainted_ = true;
    QRect destination_;
    int painted_ = 0;
    int replacedUnseen_ = 0;
};

}  // namespace korvi::media
