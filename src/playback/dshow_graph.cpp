// CDShowGraph: building the chain file source -> splitter -> decoder -> converter -> renderer (and
// the audio renderer), and the transport operations on it.
#include "playback/dshow_graph.h"

#include "platform/media/class_ids.h"
#include "platform/media/filter_parameters.h"
#include "platform/sys/log.h"

#include <QRect>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

namespace {

// How long a grab waits for the seeks under way to cue their picture.
constexpr int kSettleTimeoutMs = 10000;

// True as soon as any input pin of filter has a peer; a null filter or a failed pin enumeration
// gives false. ConnectChain uses it to see whether the picture reached the decoder and the
// renderer.
bool InputConnected(const std::shared_ptr<IBaseFilter>& filter)
{
    std::shared_ptr<IEnumPins> pins;
    if (!filter || FAILED(filter->EnumPins(&pins)))
        return false;
    std::shared_ptr<IPin> pin;
    while (pins->Next(&pin) == S_OK) {
        PIN_DIRECTION direction = PINDIR_OUTPUT;
        std::shared_ptr<IPin> peer;
        if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == PINDIR_INPUT &&
            SUCCEEDED(pin->ConnectedTo(&peer)))
            return true;
    }
    return false;
}

// Compares the last three characters case-insensitively: "clip.Mp4" gives "MP4" and true, "ab"
// gives "AB" and false. No dot is required, so "clipmp4" is also true.
bool EndsInMp4(const std::string& path)
{
    std::string last = path.substr(path.size() < 3 ? 0 : path.size() - 3);
    std::transform(last.begin(), last.end(), last.begin(), [](unsigned char c) { return std::toupper(c); });
    return last == "MP4";
}

}  // namespace

// m_bReady starts at 1; Run, Pause and Stop return -1 whenever it is 0.
CDShowGraph::CDShowGraph(int mode, VideoSurface videoWindow, BYTE useBrightnessFilter)
    : m_nMode(mode), m_hVideoWnd(std::move(videoWindow)), m_bReady(1), m_bUseBrightnessFilter(useBrightnessFilter)
{
}

CDShowGraph::~CDShowGraph() { Teardown(); }

// Only while running or paused, asks the graph whether streaming aborted; if it did, the state
// drops to stopped and the reason is recorded. GetState and GetCurrentPosition call this, so
// polling them is what notices a read error.
void CDShowGraph::NoteStreamingError()
{
    if (!m_pGraph || (m_nState != kRunning && m_nState != kPaused))
        return;
    std::shared_ptr<IMediaEventEx> events;
    HRESULT cause = S_OK;
    if (SUCCEEDED(QueryInterface(m_pGraph, &events)) && events->GetErrorAbort(&cause) == S_OK) {
        m_nState = kStopped;  // the position reads as the duration: the window moves on
        NoteFailure(cause);
    }
}

// Prefers the graph's own error text; without one, the text comes from hr, e.g. E_FAIL gives
// "error 0x80004005". The "cannot read " prefix is used only when the graph also reports a
// streaming abort.
void CDShowGraph::NoteFailure(HRESULT hr)
{
    std::string reason;
    HRESULT cause = S_OK;
    std::shared_ptr<IMediaEventEx> events;
    const bool graphKnows =
        m_pGraph && SUCCEEDED(QueryInterface(m_pGraph, &events)) && events->GetErrorText(&reason) == S_OK;
    const bool streaming = graphKnows && events->GetErrorAbort(&cause) == S_OK;
    if (!graphKnows) {
        if (hr == VFW_E_UNSUPPORTED_STREAM) {
            reason = "no video stream";
        } else {
            char code[32];
            std::snprintf(code, sizeof code, "error 0x%08x", static_cast<unsigned>(hr));
            reason = code;
        }
    }
    // Errors GStreamer posted come from reading the file; the others from building the chain.
    m_strLastError = (streaming ? "cannot read " : "cannot play ") + m_strPath + ": " + reason;
    korvi::sys::Log(korvi::sys::kLogPlayback, korvi::sys::LogLevel::Warning, m_strLastError);
}

int CDShowGraph::GetState()
{
    NoteStreamingError();
    return m_nState;
}

// Runs only from paused or stopped. Position and duration start at different values, so a pair the
// reads leave unwritten never counts as standing at the end.
HRESULT CDShowGraph::Run()
{
    if (!m_bReady)
        return -1;
    if (m_nState != kPaused && m_nState != kStopped)
        return VFW_E_WRONG_STATE;
    std::shared_ptr<IMediaSeeking> seeking;
    std::shared_ptr<IMediaControl> control;
    HRESULT hr = QueryInterface(m_pGraph, &seeking);
    if (FAILED(hr))
        return hr;
    hr = QueryInterface(m_pGraph, &control);
    if (FAILED(hr))
        return hr;

    REFERENCE_TIME position = -1;
    REFERENCE_TIME duration = -2;
    GetCurrentPosition(&position);
    GetDuration(&duration);
    if (position == duration)
        SetPosition(0);  // standing at the end: play from the start

    // A rate other than 1 is clamped into 0.5..2.0 and stored back, e.g. 4.0 becomes 2.0 and stays
    // 2.0 for later runs.
    if (m_fRate == 1.0f) {
        seeking->SetRate(1.0);
    } else {
        m_fRate = std::clamp(m_fRate, 0.5f, 2.0f);
        seeking->SetRate(m_fRate);
    }
    korvi::sys::LogF(korvi::sys::kLogPlayback, korvi::sys::LogLevel::Debug, "running at rate %.2f", m_fRate);
    hr = control->Run();
    m_nState = kRunning;  // also when Run failed: the main window then stops what it believes runs
    if (FAILED(hr))
        return hr;

    // The balance is centred after each successful run when the graph offers audio control.
    std::shared_ptr<IBasicAudio> audio;
    hr = QueryInterface(m_pGraph, &audio);
    if (SUCCEEDED(hr))
        audio->put_Balance(0);
    return hr;
}

// Unlike Run and Stop there is no state check, so a stopped graph may be paused; the state reads
// paused even when the control interface was not found.
HRESULT CDShowGraph::Pause()
{
    if (!m_bReady)
        return -1;
    if (!m_pGraph)
        return E_POINTER;  // nothing to pause; the state stays as it is
    std::shared_ptr<IMediaControl> control;
    const HRESULT hr = QueryInterface(m_pGraph, &control);
    if (SUCCEEDED(hr))
        control->Pause();
    m_nState = kPaused;
    return hr;
}

// Runs only from running or paused; the state reads stopped even when the graph's Stop failed.
HRESULT CDShowGraph::Stop()
{
    if (!m_bReady)
        return -1;
    if (m_nState != kRunning && m_nState != kPaused)
        return VFW_E_WRONG_STATE;
    std::shared_ptr<IMediaControl> control;
    HRESULT hr = QueryInterface(m_pGraph, &control);
    if (SUCCEEDED(hr))
        hr = control->Stop();
    m_nState = kStopped;
    return hr;
}

// With no graph this returns S_OK and leaves *position as it was. It also polls for a streaming
// abort, after which GetState reads stopped.
HRESULT CDShowGraph::GetCurrentPosition(REFERENCE_TIME* position)
{
    if (!m_pGraph)
        return S_OK;
    if (!position)
        return E_POINTER;
    std::shared_ptr<IMediaSeeking> seeking;
    HRESULT hr = QueryInterface(m_pGraph, &seeking);
    if (SUCCEEDED(hr))
        hr = seeking->GetCurrentPosition(position);
    NoteStreamingError();
    return hr;
}

// Once nonzero, the duration is served from m_rtDuration without asking the graph; a zero duration
// is asked for again on every call. ConnectChain clears the cache before each new file.
HRESULT CDShowGraph::GetDuration(REFERENCE_TIME* duration)
{
    if (!duration)
        return E_POINTER;
    if (m_rtDuration != 0) {
        *duration = m_rtDuration;
        return S_OK;
    }
    if (!m_pGraph)
        return S_OK;
    std::shared_ptr<IMediaSeeking> seeking;
    HRESULT hr = QueryInterface(m_pGraph, &seeking);
    REFERENCE_TIME value = 0;
    if (SUCCEEDED(hr))
        hr = seeking->GetDuration(&value);
    if (SUCCEEDED(hr)) {
        m_rtDuration = value;
        *duration = value;
    }
    return hr;
}

// Moves only the start position; AM_SEEKING_NoPositioning leaves the stop position where it is.
HRESULT CDShowGraph::Seek(REFERENCE_TIME position, DWORD flags)
{
    if (!m_pGraph)
        return -1;
    std::shared_ptr<IMediaSeeking> seeking;
    HRESULT hr = QueryInterface(m_pGraph, &seeking);
    if (SUCCEEDED(hr))
        hr = seeking->SetPositions(&position, flags, nullptr, AM_SEEKING_NoPositioning);
    return hr;
}

HRESULT CDShowGraph::SetPosition(REFERENCE_TIME position) { return Seek(position, AM_SEEKING_AbsolutePositioning); }

// The key-frame flag lets the seek land on a nearby key frame, which can differ from the exact
// position that SetPosition would reach.
HRESULT CDShowGraph::ScrubTo(REFERENCE_TIME position)
{
    return Seek(position, AM_SEEKING_AbsolutePositioning | AM_SEEKING_SeekToKeyFrame);
}

// False without a graph or when the graph lacks seek-progress support.
bool CDShowGraph::IsSeeking()
{
    std::shared_ptr<ISeekProgress> progress;
    return m_pGraph && SUCCEEDED(QueryInterface(m_pGraph, &progress)) && progress->IsSeeking();
}

// Without a graph or seek-progress support there is nothing to wait for, so this returns S_OK at
// once; S_FALSE means the wait did not end with S_OK, e.g. on timeout.
HRESULT CDShowGraph::WaitUntilSettled(int timeoutMs)
{
    std::shared_ptr<ISeekProgress> progress;
    if (!m_pGraph || FAILED(QueryInterface(m_pGraph, &progress)))
        return S_OK;
    return progress->WaitUntilSettled(timeoutMs) == S_OK ? S_OK : S_FALSE;
}

// Paints into the given painter at the current video position, without the refit that RepaintVideo
// does.
HRESULT CDShowGraph::PaintVideo(QPainter* dc)
{
    std::shared_ptr<IVMRWindowlessControl> windowless;
    const HRESULT hr = QueryInterface(m_pVideoRenderer, &windowless);
    if (FAILED(hr))
        return hr;
    return windowless->RepaintVideo(m_hVideoWnd.get(), dc);
}

// Does nothing in a mode below 1 or before a renderer exists.
HRESULT CDShowGraph::RepaintVideo()
{
    if (m_nMode < 1 || !m_pVideoRenderer)
        return S_OK;
    std::shared_ptr<IVMRWindowlessControl> windowless;
    HRESULT hr = QueryInterface(m_pVideoRenderer, &windowless);
    if (FAILED(hr) || !m_hVideoWnd)
        return hr;
    // Refitting on every repaint is what makes the picture follow the window's layout.
    const QRect client = m_hVideoWnd->Rect();
    windowless->SetVideoPosition(nullptr, &client);
    return windowless->RepaintVideo(m_hVideoWnd.get(), nullptr);
}

// *dib is cleared first, so a caller sees null when there is no renderer yet, even though the
// result is S_OK.
HRESULT CDShowGraph::GetCurrentImage(BYTE** dib)
{
    if (!dib)
        return E_POINTER;
    *dib = nullptr;
    if (!m_pVideoRenderer)
        return S_OK;
    std::shared_ptr<IVMRWindowlessControl> windowless;
    const HRESULT hr = QueryInterface(m_pVideoRenderer, &windowless);
    if (FAILED(hr))
        return hr;
    WaitUntilSettled(kSettleTimeoutMs);  // a grab right after a seek is of the seek's picture
    return windowless->GetCurrentImage(dib);
}

// Waits like GetCurrentImage, so the frame time belongs to the picture a seek just cued.
HRESULT CDShowGraph::GetCurrentFrameTime(REFERENCE_TIME* start, REFERENCE_TIME* length)
{
    WaitUntilSettled(kSettleTimeoutMs);
    std::shared_ptr<IVideoFrameInfo> info;
    const HRESULT hr = QueryInterface(m_pVideoRenderer, &info);
    return FAILED(hr) ? hr : info->GetCurrentFrameTime(start, length);
}

// Before the decoder exists, parameters are queued in call order; ConnectChain replays them once
// it adds the decoder.
HRESULT CDShowGraph::SetDecoderParam(UINT id, int value)
{
    if (!m_pVideoDecoder) {
        m_pendingDecoderParams.emplace_back(id, value);
        return S_OK;
    }
    std::shared_ptr<IDecoderParameters> parameters;
    const HRESULT hr = QueryInterface(m_pVideoDecoder, &parameters);
    if (FAILED(hr))
        return hr;
    return parameters->PutParam(id, value);
}

// Without a decoder nothing is queued, unlike SetDecoderParam; the picture processing is switched
// on before the level is set.
HRESULT CDShowGraph::SetDecoderBrightness(int level)
{
    if (!m_pVideoDecoder)
        return S_OK;
    SetDecoderParam(korvi::media::kDecoderPictureOn, 1);
    return SetDecoderParam(korvi::media::kDecoderBrightness, level);
}

// S_FALSE when the graph was built without the brightness filter (m_bUseBrightnessFilter 0).
HRESULT CDShowGraph::SetFilterBrightness(int level)
{
    if (!m_pBrightnessFilter)
        return S_FALSE;
    std::shared_ptr<IBrightnessFilterParameters> parameters;
    const HRESULT hr = QueryInterface(m_pBrightnessFilter, &parameters);
    if (FAILED(hr))
        return hr;
    return parameters->PutParam(korvi::media::kBrightnessFilterLevel, level);
}

// Builds in this order: graph, file source, file load, splitter, then ConnectChain. An empty path
// returns S_FALSE without building anything, after any earlier loaded graph has been torn down.
HRESULT CDShowGraph::BuildGraph(const std::string& path)
{
    if (m_bLoaded)
        Teardown();
    if (path.empty())
        return S_FALSE;
    // A file source left from an earlier attempt is stopped and dropped before a new one is made.
    if (m_pFileSource) {
        m_pFileSource->Stop();
        m_pFileSource.reset();
    }
    m_strPath = path;  // kept whole: paths longer than the system's 260 characters play too
    m_strLastError.clear();

    HRESULT hr = CoCreateInstance(CLSID_FilterGraph, &m_pGraph);
    if (FAILED(hr))
        return hr;
    hr = AddFilterByClsid(CLSID_FileSource, "File Source", &m_pFileSource);
    if (FAILED(hr))
        return hr;
    if (!m_pFileSource)
        return -1;
    std::shared_ptr<IFileSourceFilter> source;
    hr = QueryInterface(m_pFileSource, &source);
    if (FAILED(hr))
        return hr;
    // The failure is reported by kind: a missing file gives "cannot open <path>: no such file", a
    // refused one "permission denied", and anything else "not a readable file".
    if (FAILED(hr = source->Load(m_strPath, nullptr))) {
        m_strLastError = "cannot open " + m_strPath + ": " +
                         (hr == HRESULT_FILE_NOT_FOUND ? "no such file"
                          : hr == E_ACCESSDENIED       ? "permission denied"
                                                       : "not a readable file");
        korvi::sys::Log(korvi::sys::kLogPlayback, korvi::sys::LogLevel::Warning, m_strLastError);
        return S_FALSE;  // the caller sees success; the graph stays Closed
    }

    // A path ending in mp4 in any case gets the MP4 splitter, anything else the AVI splitter:
    // "a.MP4" takes MP4, "a.mkv" takes AVI.
    hr = AddFilterByClsid(EndsInMp4(m_strPath) ? CLSID_Mp4Splitter : CLSID_AviSplitter, "Splitter", &m_pSplitter);
    if (FAILED(hr))
        return hr;
    hr = ConnectChain();
    // Only a failure of the chain records a reason and tears the graph down.
    if (FAILED(hr)) {
        NoteFailure(hr);
        Teardown();
        return hr;
    }
    return hr;
}

// Adds every filter first, then connects splitter to decoder, through the optional brightness
// filter, to converter and renderer. A missing audio renderer only leaves sound out; any missing
// video filter fails the whole chain.
HRESULT CDShowGraph::ConnectChain()
{
    HRESULT hr = ConnectFilters(m_pFileSource, m_pSplitter);
    if (FAILED(hr))
        return hr;

    const bool hasAudio =
        SUCCEEDED(AddFilterByClsid(CLSID_DSoundRender, "DirectSound Audio Renderer", &m_pAudioRenderer));
    if ((hr = AddFilterByClsid(CLSID_FfdshowDecoder, "FFDShow Decoder1", &m_pVideoDecoder)) < 0)
        return hr;
    // std::exchange empties the queue before the loop, so the replay walks a list that
    // SetDecoderParam cannot change.
    for (const auto& [id, value] : std::exchange(m_pendingDecoderParams, {}))
        SetDecoderParam(id, value);
    if (m_bUseBrightnessFilter &&
        (hr = AddFilterByClsid(CLSID_LumetraBrightness, "Lumetra Brightness 1", &m_pBrightnessFilter)) < 0)
        return hr;
    if ((hr = AddFilterByClsid(CLSID_ColorSpaceConverter, "Color Space Convertor 1", &m_pColorConverter)) < 0)
        return hr;
    if ((hr = AddFilterByClsid(CLSID_VideoMixingRenderer9, "Mixing Renderer9", &m_pVideoRenderer)) < 0)
        return hr;

    std::shared_ptr<IVMRFilterConfig> config;
    if (FAILED(hr = QueryInterface(m_pVideoRenderer, &config)))
        return hr;
    config->SetRenderingMode(VMRMode_Windowless);
    std::shared_ptr<IVMRWindowlessControl> windowless;
    if (FAILED(hr = QueryInterface(m_pVideoRenderer, &windowless)))
        return hr;
    // Stretched over the whole window, aspect ratio not kept.
    const QRect client = m_hVideoWnd ? m_hVideoWnd->Rect() : QRect();
    windowless->SetVideoPosition(nullptr, &client);
    windowless->SetVideoClippingWindow(m_hVideoWnd);
    windowless->SetAspectRatioMode(VMR_ARMODE_NONE);

    // The duration cache is cleared here so that GetDuration below asks the graph about the new
    // file.
    m_rtDuration = 0;
    // Each ConnectFilters result is ignored; whether the chain works is judged by the
    // InputConnected check below.
    if (hasAudio)
        ConnectFilters(m_pSplitter, m_pAudioRenderer);
    ConnectFilters(m_pSplitter, m_pVideoDecoder);
    if (m_bUseBrightnessFilter) {
        ConnectFilters(m_pVideoDecoder, m_pBrightnessFilter);
        ConnectFilters(m_pBrightnessFilter, m_pColorConverter);
    } else {
        ConnectFilters(m_pVideoDecoder, m_pColorConverter);
    }
    ConnectFilters(m_pColorConverter, m_pVideoRenderer);
    // A recording whose picture cannot reach the renderer (another codec, no video) would open as
    // a black window that never ends; it is refused instead, like a file the splitter rejects.
    if (!InputConnected(m_pVideoDecoder) || !InputConnected(m_pVideoRenderer))
        return VFW_E_UNSUPPORTED_STREAM;

    std::shared_ptr<IMediaControl> control;
    if (FAILED(hr = QueryInterface(m_pGraph, &control)))
        return hr;
    // The first frame is cued. A file that fails to decode here is refused, not shown as opened.
    if (FAILED(hr = control->StopWhenReady()))
        return hr;
    // The graph counts as loaded and stopped only after the first frame has been cued.
    m_nState = kStopped;
    m_bLoaded = 1;

    GetDuration(&m_rtDuration);
    windowless->GetNativeVideoSize(&m_nVideoWidth, &m_nVideoHeight, nullptr, nullptr);
    return S_OK;
}

// For each free output pin of upstream, tries the free input pins of downstream. It returns 1 on
// the first connection, E_FAIL when the pins run out, and 0 once more than three pairs have been
// tried: with two free outputs and two free inputs it tries (o1,i1), (o1,i2), (o2,i1), and the
// fourth pair returns 0 untried.
HRESULT CDShowGraph::ConnectFilters(const std::shared_ptr<IBaseFilter>& upstream,
                                    const std::shared_ptr<IBaseFilter>& downstream)
{
    if (!m_pGraph)
        return -1;
    if (!upstream || !downstream)
        return E_POINTER;
    std::shared_ptr<IEnumPins> outputs;
    HRESULT hr = upstream->EnumPins(&outputs);
    if (FAILED(hr))
        return hr;
    int attempts = 0;
    std::shared_ptr<IPin> output;
    while (outputs->Next(&output) == S_OK) {
        PIN_DIRECTION direction = PINDIR_INPUT;
        std::shared_ptr<IPin> peer;
        if (FAILED(hr = output->QueryDirection(&direction)))
            return hr;
        // Outputs already connected are skipped, as are pins that are not outputs.
        if (direction != PINDIR_OUTPUT || SUCCEEDED(output->ConnectedTo(&peer)))
            continue;
        std::shared_ptr<IEnumPins> inputs;
        if (FAILED(hr = downstream->EnumPins(&inputs)))
            return hr;
        std::shared_ptr<IPin> input;
        while (inputs->Next(&input) == S_OK) {
            if (FAILED(hr = input->QueryDirection(&direction)))
                return hr;
            if (direction != PINDIR_INPUT || SUCCEEDED(input->ConnectedTo(&peer)))
                continue;
            if (++attempts > 3)
                return 0;
            if (m_pGraph->Connect(output, input) == S_OK)
                return 1;
        }
    }
    return E_FAIL;
}

// The created filter is stored in *filter before AddFilter runs, so the slot holds it even when
// AddFilter fails.
HRESULT CDShowGraph::AddFilterByClsid(const CLSID& clsid, const std::string& name, std::shared_ptr<IBaseFilter>* filter)
{
    if (!m_pGraph || !filter)
        return E_POINTER;
    std::shared_ptr<IBaseFilter> created;
    const HRESULT hr = CoCreateInstance(clsid, &created);
    if (FAILED(hr))
        return hr;
    if (!created)
        return -1;
    *filter = created;
    return m_pGraph->AddFilter(created, name);
}

// Stops event notifications, removes the filters this class created, then disconnects and removes
// whatever else is left; m_bLoaded is cleared even when there is no graph.
void CDShowGraph::Teardown()
{
    if (m_pGraph) {
        std::shared_ptr<IMediaEventEx> events;
        if (SUCCEEDED(QueryInterface(m_pGraph, &events)))
            events->SetNotifyWindow(0, 0, 0);
        m_nState = kStopped;
        for (auto* slot : {&m_pAudioRenderer, &m_pVideoRenderer, &m_pVideoDecoder, &m_pBrightnessFilter,
                           &m_pColorConverter, &m_pSplitter, &m_pFileSource}) {
            if (*slot)
                m_pGraph->RemoveFilter(*slot);
            slot->reset();
        }
        // What Connect inserted (the sound decoder) is still in the graph.
        std::vector<std::shared_ptr<IBaseFilter>> rest;
        std::shared_ptr<IEnumFilters> filters;
        if (SUCCEEDED(m_pGraph->EnumFilters(&filters))) {
            std::shared_ptr<IBaseFilter> filter;
            while (filters->Next(&filter) == S_OK)
                rest.push_back(filter);
        }
        for (const auto& filter : rest) {
            std::shared_ptr<IEnumPins> pins;
            if (SUCCEEDED(filter->EnumPins(&pins))) {
                std::shared_ptr<IPin> pin;
                while (pins->Next(&pin) == S_OK)
                    m_pGraph->Disconnect(pin);
            }
            m_pGraph->RemoveFilter(filter);
        }
        m_pGraph.reset();
    }
    m_bLoaded = 0;
}
