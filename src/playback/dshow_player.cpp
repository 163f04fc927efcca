// CDShowPlayer: opening, transport, steps and frame grabs over one CDShowGraph.
#include "playback/dshow_player.h"

#include "platform/media/class_ids.h"
#include "platform/media/filter_requirements.h"
#include "platform/sys/log.h"
#include "platform/sys/registry.h"

#include <QImage>
#include <algorithm>
#include <cstring>

// Writes a usage value of 1 into the machine-wide registry each time a player is built.
CDShowPlayer::CDShowPlayer() { korvi::sys::WriteUsageValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lumetra", "usingDShow", 1); }

CDShowPlayer::~CDShowPlayer() { Close(); }

void CDShowPlayer::Attach(CDShowGraph::VideoSurface videoWindow)
{
    // Mode 1 makes IsAttached true and is handed to every graph built from now on.
    m_nMode = 1;
    m_hVideoWnd = std::move(videoWindow);
    // A graph that already exists keeps the surface it was built with; only a missing one is
    // created here, on the new surface.
    if (!m_pGraph)
        m_pGraph = std::make_unique<CDShowGraph>(m_nMode, m_hVideoWnd, m_bUseBrightnessFilter);
}

int CDShowPlayer::CheckFilters()
{
    // An open recording is stopped and rewound before Close logs its frame counts and destroys its
    // graph, as in Open.
    if (m_pGraph) {
        m_pGraph->Stop();
        SetPositionMs(0);
        Close();
    }
    // The probes below only create and release filter instances; none of them is added to this
    // graph.
    m_pGraph = std::make_unique<CDShowGraph>(m_nMode, m_hVideoWnd, m_bUseBrightnessFilter);

    // Cleared first so that a full success leaves no stale message from an earlier check.
    m_strMissingFilter.clear();
    // Builds the message for the first filter that fails and passes `result` through; the
    // description is appended only when FindMissingPiece names something.
    const auto missing = [this](const char* role, const CLSID& clsid, int result) {
        const auto piece = korvi::media::FindMissingPiece(clsid);
        m_strMissingFilter = std::string(role) + " cannot be created" +
                             (piece.empty() ? std::string() : ": " + korvi::media::DescribeMissingPiece(piece));
        return result;
    };
    std::shared_ptr<IBaseFilter> filter;
    // Probed in a fixed order, so only the first missing filter is reported: a missing decoder
    // returns -2 even when the other two are missing as well.
    if (FAILED(CoCreateInstance(CLSID_FfdshowDecoder, &filter)))
        return missing("the video decoder", CLSID_FfdshowDecoder, -2);
    filter.reset();
    if (!m_pGraph || FAILED(CoCreateInstance(CLSID_DecoderCompanion, &filter)))
        return missing("the decoder's companion (the recordings' sound)", CLSID_DecoderCompanion, -3);
    filter.reset();
    if (FAILED(CoCreateInstance(CLSID_LumetraBrightness, &filter)))
        return missing("the brightness filter", CLSID_LumetraBrightness, -4);
    return 1;
}

BOOL CDShowPlayer::Open(const std::string& path, const std::vector<std::pair<UINT, int>>& decoderParams)
{
    if (!m_hVideoWnd || path.empty())
        return FALSE;
    if (m_pGraph) {
        m_pGraph->Stop();
        SetPositionMs(0);
        Close();
    }
    m_pGraph = std::make_unique<CDShowGraph>(m_nMode, m_hVideoWnd, m_bUseBrightnessFilter);
    // Parameters go in before BuildGraph, which adds the decoder and hands it the kept values.
    for (const auto& [id, value] : decoderParams)
        m_pGraph->SetDecoderParam(id, value);
    m_strLastError.clear();
    if (FAILED(m_pGraph->BuildGraph(path))) {
        // Copied before Close, because Close destroys the graph that holds the error text.
        m_strLastError = m_pGraph->LastError();
        Close();
        return FALSE;
    }
    return TRUE;
}

// With a graph the error is that graph's own; after a failed Open, whose graph is gone, it is the
// copy kept here.
std::string CDShowPlayer::LastError() const { return m_pGraph ? m_pGraph->LastError() : m_strLastError; }

void CDShowPlayer::Close()
{
    // A graph with an empty path never opened a recording, so it has no counts to log.
    if (m_pGraph && !m_pGraph->Path().empty()) {
        // What the user saw of the recording, for anyone measuring playback from outside.
        std::shared_ptr<IQualProp> quality;
        int shown = 0, dropped = 0;
        if (SUCCEEDED(QueryInterface(m_pGraph->VideoRenderer(), &quality)) &&
            SUCCEEDED(quality->get_FramesDrawn(&shown)) && SUCCEEDED(quality->get_FramesDroppedInRenderer(&dropped)))
            korvi::sys::LogF(korvi::sys::kLogPlayback, korvi::sys::LogLevel::Info, "%s: %d frames shown, %d dropped",
                             m_pGraph->Path().c_str(), shown, dropped);
    }
    m_pGraph.reset();  // tears the graph down
}

BOOL CDShowPlayer::Play()
{
    if (!m_pGraph)
        return TRUE;
    return FAILED(m_pGraph->Run()) ? FALSE : TRUE;
}

BOOL CDShowPlayer::SetPlaybackRate(float rate)
{
    if (!m_pGraph)
        return FALSE;
    // The state is read before pausing, so a paused graph stays paused, with the new rate waiting
    // for its next Run.
    const int state = m_pGraph->GetState();
    m_pGraph->Pause();
    m_pGraph->SetRate(rate);
    if (state == CDShowGraph::kRunning)
        m_pGraph->Run();
    return TRUE;
}

BOOL CDShowPlayer::SetPositionMs(int milliseconds)
{
    if (!m_pGraph)
        return FALSE;
    // Widened before multiplying so that large millisecond counts cannot overflow int.
    return FAILED(m_pGraph->SetPosition(static_cast<REFERENCE_TIME>(milliseconds) * kRef100nsPerMs)) ? FALSE : TRUE;
}

BOOL CDShowPlayer::ScrubToMs(int milliseconds)
{
    if (!m_pGraph)
        return FALSE;
    return FAILED(m_pGraph->ScrubTo(static_cast<REFERENCE_TIME>(milliseconds) * kRef100nsPerMs)) ? FALSE : TRUE;
}

std::uint64_t CDShowPlayer::GetDurationMs()
{
    if (!m_pGraph)
        return 0;
    REFERENCE_TIME duration = 0;
    m_pGraph->GetDuration(&duration);
    // A failed query leaves duration at 0, so the result is 0, as with no graph.
    return static_cast<std::uint64_t>(duration / kRef100nsPerMs);
}

BOOL CDShowPlayer::StepBackward(double seconds) { return StepBy(-seconds); }

BOOL CDShowPlayer::StepForward(double seconds) { return StepBy(seconds); }

BOOL CDShowPlayer::StepBy(double seconds)
{
    if (!m_pGraph)
        return FALSE;
    const int state = m_pGraph->GetState();
    if (state != CDShowGraph::kRunning && state != CDShowGraph::kPaused)
        return FALSE;
    REFERENCE_TIME position = 0;
    if (FAILED(m_pGraph->GetCurrentPosition(&position)))
        return FALSE;
    // Backward steps stop at 0; forward ones are capped at the duration below. E.g. at 3 s, a step
    // of -5 s targets 0.
    REFERENCE_TIME target =
        std::max<REFERENCE_TIME>(0, position + static_cast<REFERENCE_TIME>(seconds * kRef100nsPerSecond));
    if (seconds > 0) {
        REFERENCE_TIME duration = 0;
        if (FAILED(m_pGraph->GetDuration(&duration)))
            return FALSE;
        target = std::min(target, duration);
    }
    return FAILED(m_pGraph->SetPosition(target)) ? FALSE : TRUE;
}

BOOL CDShowPlayer::GrabFrame(QImage* bitmap)
{
    // Nothing to grab is a failure here; a caller must not save an untouched bitmap.
    if (!m_pGraph || !bitmap)
        return FALSE;
    BYTE* dib = nullptr;
    // The buffer is freed here on every return path, including when the call failed.
    if (FAILED(m_pGraph->GetCurrentImage(&dib)) || !dib) {
        CoTaskMemFree(dib);
        return FALSE;
    }
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib, sizeof header);
    // Only a bottom-up 32-bit DIB is accepted; a top-down one has a negative height and is
    // rejected.
    if (header.biWidth <= 0 || header.biHeight <= 0 || header.biBitCount != 32 || header.biPlanes != 1) {
        CoTaskMemFree(dib);
        return FALSE;
    }
    const int width = header.biWidth;
    const int height = header.biHeight;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        CoTaskMemFree(dib);
        return FALSE;
    }
    // The bitmap's rows are bottom-up: the last stored row is the top of the picture.
    const BYTE* pixels = dib + sizeof header;
    // At 32 bits a row is already a multiple of 4 bytes, so the stored stride is width*4 with no
    // padding.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), pixels + static_cast<std::size_t>(height - 1 - y) * rowBytes, rowBytes);
    CoTaskMemFree(dib);
    *bitmap = std::move(image);
    return TRUE;
}
