// CDShowGraph: one filter graph built by hand for one opened recording, with the playback state
// the main window reads. UI thread only.
#pragma once
#include "platform/media/filter_interfaces.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QPainter;

class CDShowGraph {
public:
    // Graph states, read directly by the main window.
    static constexpr int kRunning = 0;
    static constexpr int kPaused = 1;
    static constexpr int kStopped = 2;
    static constexpr int kClosed = 3;

    using VideoSurface = std::shared_ptr<korvi::media::IVideoSurface>;

    CDShowGraph(int mode, VideoSurface videoWindow, BYTE useBrightnessFilter);
    ~CDShowGraph();
    CDShowGraph(const CDShowGraph&) = delete;
    CDShowGraph& operator=(const CDShowGraph&) = delete;

    // The state; a graph whose streaming stopped on an error (a recording that cannot be decoded
    // further) reads as Stopped at its end.
    int GetState();

    HRESULT Run();
    HRESULT Pause();
    HRESULT Stop();
    HRESULT GetCurrentPosition(REFERENCE_TIME* position);
    HRESULT GetDuration(REFERENCE_TIME* duration);
    // Neither waits: the seek is under way when they return, replacing one that waits (IsSeeking).
    HRESULT SetPosition(REFERENCE_TIME position);
    // To the key frame nearest `position`: fast, for a dragged thumb. The position reported is the
    // one asked for, as after SetPosition.
    HRESULT ScrubTo(REFERENCE_TIME position);
    // A seek is under way, or waits for the one under way.
    bool IsSeeking();
    // Waits until no seek is under way and the state change is complete: S_OK, or S_FALSE when
    // `timeoutMs` passed first (also when streaming stopped on an error).
    HRESULT WaitUntilSettled(int timeoutMs);
    // dc: a painter painting the video window now, or null to ask the window for a repaint.
    HRESULT PaintVideo(QPainter* dc);
    HRESULT RepaintVideo();
    // Both wait (10 s at most) for the seeks under way, so that they speak of the last seek's picture.
    // Fails when the picture is from before the last seek (no frame of it arrived).
    HRESULT GetCurrentImage(BYTE** dib);
    // The picture's time on the recording's clock (IVideoFrameInfo): S_OK, S_FALSE from before the
    // last seek, or a failure when there is none.
    HRESULT GetCurrentFrameTime(REFERENCE_TIME* start, REFERENCE_TIME* length);
    // Before the decoder is added (BuildGraph) the value is kept and handed to it as it is added,
    // so that it holds from the first frame cued.
    HRESULT SetDecoderParam(UINT id, int value);
    HRESULT SetDecoderBrightness(int level);
    HRESULT SetFilterBrightness(int level);

    // path: UTF-8, of any length; empty counts as none.
    HRESULT BuildGraph(const std::string& path);
    HRESULT ConnectChain();
    HRESULT ConnectFilters(const std::shared_ptr<IBaseFilter>& upstream,
                           const std::shared_ptr<IBaseFilter>& downstream);
    HRESULT AddFilterByClsid(const CLSID& clsid, const std::string& name, std::shared_ptr<IBaseFilter>* filter);
    void Teardown();

    LONG NativeVideoWidth() const { return m_nVideoWidth; }
    LONG NativeVideoHeight() const { return m_nVideoHeight; }
    const std::string& Path() const { return m_strPath; }
    // Why the recording could not be opened or stopped playing, as a sentence that names the file
    // ("cannot read PATH: text (element)"); empty while nothing failed.
    const std::string& LastError() const { return m_strLastError; }
    // The renderer, for its frame counts (IQualProp); null when none.
    std::shared_ptr<IBaseFilter> VideoRenderer() const { return m_pVideoRenderer; }

    // The playback rate the next Run applies (clamped there to 0.5-2.0).
    float GetRate() const { return m_fRate; }
    void SetRate(float rate) { m_fRate = rate; }

private:
    HRESULT Seek(REFERENCE_TIME position, DWORD flags);
    float m_fRate = 1.0f;
    int m_nState = kClosed;
    void NoteStreamingError();
    void NoteFailure(HRESULT hr);

    std::shared_ptr<IBaseFilter> m_pVideoRenderer;
    std::shared_ptr<IGraphBuilder> m_pGraph;
    std::shared_ptr<IBaseFilter> m_pFileSource;
    std::shared_ptr<IBaseFilter> m_pSplitter;
    std::shared_ptr<IBaseFilter> m_pVideoDecoder;
    std::shared_ptr<IBaseFilter> m_pAudioRenderer;
    std::shared_ptr<IBaseFilter> m_pBrightnessFilter;
    std::shared_ptr<IBaseFilter> m_pColorConverter;
    int m_nMode;
    VideoSurface m_hVideoWnd;
    int m_bReady = 0;
    int m_bLoaded = 0;
    REFERENCE_TIME m_rtDuration = 0;  // 0: not yet known
    LONG m_nVideoWidth = 0;
    LONG m_nVideoHeight = 0;
    std::string m_strPath;
    BYTE m_bUseBrightnessFilter;
    std::string m_strLastError;
    std::vector<std::pair<UINT, int>> m_pendingDecoderParams;
};
