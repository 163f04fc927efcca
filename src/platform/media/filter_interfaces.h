// The interfaces of the filter-graph stand-in, as the playback engine calls them. Objects are held
// by shared_ptr (one reference each); QueryInterface asks an object for another of its interfaces.
// Threads: every call comes from the UI thread; GStreamer's streaming threads never leave this layer.
// Units: REFERENCE_TIME (100 ns) for positions and durations; paths are UTF-8.
#pragma once
#include "platform/media/media_types.h"
#include "platform/media/video_surface.h"

#include <memory>
#include <string>

class QPainter;
class QRect;

class IPin {
public:
    virtual ~IPin() = default;
    virtual HRESULT QueryDirection(PIN_DIRECTION* direction) = 0;
    // The pin this one is connected to; VFW_E_NOT_CONNECTED when none.
    virtual HRESULT ConnectedTo(std::shared_ptr<IPin>* pin) = 0;
};

class IEnumPins {
public:
    virtual ~IEnumPins() = default;
    // S_OK and the next pin, or S_FALSE at the end.
    virtual HRESULT Next(std::shared_ptr<IPin>* pin) = 0;
};

class IBaseFilter {
public:
    virtual ~IBaseFilter() = default;
    virtual HRESULT EnumPins(std::shared_ptr<IEnumPins>* pins) = 0;
    virtual HRESULT Stop() = 0;
};

class IEnumFilters {
public:
    virtual ~IEnumFilters() = default;
    virtual HRESULT Next(std::shared_ptr<IBaseFilter>* filter) = 0;
};

class IGraphBuilder {
public:
    virtual ~IGraphBuilder() = default;
    virtual HRESULT AddFilter(const std::shared_ptr<IBaseFilter>& filter, const std::string& name) = 0;
    // Stops the graph first when it is running or paused.
    virtual HRESULT RemoveFilter(const std::shared_ptr<IBaseFilter>& filter) = 0;
    virtual HRESULT EnumFilters(std::shared_ptr<IEnumFilters>* filters) = 0;
    // Connects an output pin to an input pin, directly or through a decoder the graph inserts.
    // Connecting a splitter's input reads the stream's headers: its output pins exist afterwards.
    virtual HRESULT Connect(const std::shared_ptr<IPin>& output, const std::shared_ptr<IPin>& input) = 0;
    // Breaks the connection of the pin (both ends).
    virtual HRESULT Disconnect(const std::shared_ptr<IPin>& pin) = 0;
};

// Stop keeps the position (as the system's graph does); only a seek moves it. Pause and Stop wait a
// frame's time at most: S_FALSE when the frame is not cued yet (the change is still under way), a
// failure when the stream cannot be played. StopWhenReady on a graph just built waits for the first
// frame, so that the duration and the picture's size are known.
class IMediaControl {
public:
    virtual ~IMediaControl() = default;
    virtual HRESULT Run() = 0;
    virtual HRESULT Pause() = 0;
    virtual HRESULT Stop() = 0;
    virtual HRESULT StopWhenReady() = 0;
};

// After the end of the stream (or streaming stopped on an error) the position equals the duration.
class IMediaSeeking {
public:
    virtual ~IMediaSeeking() = default;
    virtual HRESULT GetDuration(REFERENCE_TIME* duration) = 0;
    virtual HRESULT GetCurrentPosition(REFERENCE_TIME* position) = 0;
    // Only absolute positioning of the current position (AM_SEEKING_SeekToKeyFrame: to the nearest
    // key frame); the stop position is never changed. Returns without waiting: see ISeekProgress.
    // Not running, the frame at the position is cued; at the duration, or past the last frame a
    // file cut short can decode, that is the last frame before the position. Until the seek is done
    // and while paused after it, the position asked for is the one reported.
    virtual HRESULT SetPositions(REFERENCE_TIME* current, DWORD currentFlags, REFERENCE_TIME* stop,
                                 DWORD stopFlags) = 0;
    // A change of rate is a flushing seek to the current position; the sound keeps its pitch.
    virtual HRESULT SetRate(double rate) = 0;
};

// Seeks never wait on the caller. One at a time is under way: a seek asked for meanwhile waits and
// is replaced by a newer one, and is sent once the one under way has cued its picture (or ended the
// stream, or failed). The graph moves them on from the main loop and whenever it is called.
class ISeekProgress {
public:
    virtual ~ISeekProgress() = default;
    // A seek is sent and its picture not cued yet, or one waits to be sent.
    virtual bool IsSeeking() = 0;
    // Moves the seeks on until none is under way and the state change is complete: S_OK; S_FALSE
    // when timeoutMs passed first; the streaming error when streaming stopped on one.
    virtual HRESULT WaitUntilSettled(long timeoutMs) = 0;
};

class IBasicAudio {
public:
    virtual ~IBasicAudio() = default;
    // kBalanceRightSilent .. 0 (centred) .. kBalanceLeftSilent (filter_parameters.h).
    virtual HRESULT put_Balance(long balance) = 0;
};

class IMediaEventEx {
public:
    virtual ~IMediaEventEx() = default;
    // The graph posts no events to windows: only clearing (a null window) is accepted.
    virtual HRESULT SetNotifyWindow(std::uintptr_t window, long message, std::intptr_t instance) = 0;
    // S_OK and the cause when streaming stopped on an error since the last seek, else S_FALSE.
    virtual HRESULT GetErrorAbort(HRESULT* cause) = 0;
    // S_OK and why the graph cannot play, in words: the streaming error since the last seek with
    // the element that posted it ("text (element)"), else the last connection that found no
    // decoder for a stream ("no decoder for video/x-h265"). S_FALSE and empty when nothing failed.
    virtual HRESULT GetErrorText(std::string* text) = 0;
};

class IFileSourceFilter {
public:
    virtual ~IFileSourceFilter() = default;
    // mediaType must be null. Fails when the file cannot be opened for reading.
    virtual HRESULT Load(const std::string& path, const void* mediaType) = 0;
};

class IVMRFilterConfig {
public:
    virtual ~IVMRFilterConfig() = default;
    virtual HRESULT SetRenderingMode(DWORD mode) = 0;  // VMRMode_Windowless only
};

// The windowless renderer. The clipping window is a video surface: its repaints draw the latest
// frame over the destination rectangle; frames arrive through the UI thread's event queue.
class IVMRWindowlessControl {
public:
    virtual ~IVMRWindowlessControl() = default;
    // source must be null (the whole picture); destination is in the window's client coordinates.
    virtual HRESULT SetVideoPosition(const QRect* source, const QRect* destination) = 0;
    virtual HRESULT SetVideoClippingWindow(std::shared_ptr<korvi::media::IVideoSurface> surface) = 0;
    virtual HRESULT SetAspectRatioMode(DWORD mode) = 0;  // VMR_ARMODE_NONE: stretched
    virtual HRESULT GetNativeVideoSize(LONG* width, LONG* height, LONG* aspectWidth, LONG* aspectHeight) = 0;
    // With a painter that is painting the clipping surface, draws into it now; else asks the
    // surface for a repaint (unless it is painting already).
    virtual HRESULT RepaintVideo(korvi::media::IVideoSurface* surface, QPainter* dc) = 0;
    // The current frame at its native size as a packed bitmap (header, then 32-bit pixels, rows
    // bottom-up), allocated with CoTaskMemAlloc; the caller frees it with CoTaskMemFree.
    virtual HRESULT GetCurrentImage(BYTE** dib) = 0;
};

// The time of the renderer's picture, so that a caller can tell the picture a seek produced from
// one kept from before it.
class IVideoFrameInfo {
public:
    virtual ~IVideoFrameInfo() = default;
    // The current frame's start on the recording's clock and its length (-1: not known). S_OK;
    // S_FALSE when the frame is from before the last seek (the seek produced none yet); E_FAIL
    // when there is no frame at all.
    virtual HRESULT GetCurrentFrameTime(REFERENCE_TIME* start, REFERENCE_TIME* length) = 0;
};

// The renderer's counts since the graph was built.
class IQualProp {
public:
    virtual ~IQualProp() = default;
    virtual HRESULT get_FramesDrawn(int* frames) = 0;  // painted in the window
    // Late, replaced unseen, or dropped by the decoder because the renderer reported it late.
    virtual HRESULT get_FramesDroppedInRenderer(int* frames) = 0;
};

// The video decoder's parameter interface; the ids are in filter_parameters.h. E_INVALIDARG for
// other ids.
class IDecoderParameters {
public:
    virtual ~IDecoderParameters() = default;
    virtual HRESULT PutParam(UINT id, int value) = 0;
};

// The brightness filter's interface: one parameter, the level (filter_parameters.h).
class IBrightnessFilterParameters {
public:
    virtual ~IBrightnessFilterParameters() = default;
    virtual HRESULT PutParam(UINT id, int value) = 0;
};

template <class Interface, class Object>
HRESULT QueryInterface(const std::shared_ptr<Object>& object, std::shared_ptr<Interface>* result)
{
    if (!result)
        return E_POINTER;
    *result = std::dynamic_pointer_cast<Interface>(object);
    return *result ? S_OK : E_NOINTERFACE;
}

// Creates a filter (or, with an IGraphBuilder result, the filter graph) by class id. Fails with
// REGDB_E_CLASSNOTREG when the class is unknown or a GStreamer feature it needs is not installed,
// so a successful creation is a true presence test.
HRESULT CoCreateInstance(const CLSID& clsid, std::shared_ptr<IBaseFilter>* filter);
HRESULT CoCreateInstance(const CLSID& clsid, std::shared_ptr<IGraphBuilder>* graph);
