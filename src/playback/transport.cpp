/*
 * Forwards the main window's open, play/pause, step, seek, speed and brightness requests to one
 * CDShowPlayer or its current graph, and polls that graph on a QTimer. Tick reads position and
 * duration in milliseconds and reports either OnTimeline or OnEnded to the ITransportView. Start
 * and a resumed toggle start the timer, and Stop halts it after closing the graph. Steps and seeks
 * run Tick at once so the view does not wait for the timer. m_bDragged links a Dragging seek to
 * the Released one that follows it.
 */
#include "playback/transport.h"

#include "playback/transport_values.h"

namespace korvi::playback {

namespace {

// A zero, negative or unavailable time counts as 0.
template <typename Query>
std::int64_t Milliseconds(Query query)
{
    REFERENCE_TIME value = 0;
    // REFERENCE_TIME counts 100 ns units: 25,000,000 gives 2,500 ms.
    return SUCCEEDED(query(&value)) && value > 0 ? value / 10000 : 0;
}

}  // namespace

Transport::Transport(ITransportView& view) : m_view(view)
{
    m_tick.setInterval(kTickMs);
    QObject::connect(&m_tick, &QTimer::timeout, [this] { Tick(); });
}

int Transport::State()
{
    CDShowGraph* graph = m_player.GetGraph();
    return graph ? graph->GetState() : kNoGraph;
}

bool Transport::Open(const std::string& path, const std::vector<std::pair<UINT, int>>& decoderParams)
{
    // Set before Open, because the player hands this flag to the graph it builds there.
    m_player.m_bUseBrightnessFilter = 0;
    if (!m_player.Open(path, decoderParams))
        return false;
    // A file the source could not load leaves a closed graph that would never play: a failure
    // the user must hear of, not a silent black window.
    return State() != CDShowGraph::kClosed;
}

Transport::PlayPause Transport::TogglePlayPause(int speedPosition)
{
    CDShowGraph* graph = m_player.GetGraph();
    const int state = graph ? graph->GetState() : kNoGraph;
    // The rate is set between Pause and Run because the graph applies it on Run.
    if (state == CDShowGraph::kPaused) {
        graph->Pause();
        graph->SetRate(RateOfSpeedPosition(speedPosition));
        graph->Run();
        StartTick();
        return PlayPause::Resumed;
    }
    // The tick keeps running while paused, so the view still receives the position.
    if (state == CDShowGraph::kRunning) {
        graph->Pause();
        return PlayPause::Paused;
    }
    return PlayPause::Idle;
}

BOOL Transport::Start()
{
    const BOOL played = m_player.Play();
    StartTick();
    return played;
}

bool Transport::Step(double seconds)
{
    const int state = State();
    if (state != CDShowGraph::kRunning && state != CDShowGraph::kPaused)
        return false;
    if (seconds < 0)
        m_player.StepBackward(-seconds);
    else
        m_player.StepForward(seconds);
    Tick();
    return true;
}

void Transport::SeekTo(int positionMs, Seek kind)
{
    // E.g. Dragging to 61,000 ms scrubs to a key frame and sets m_bDragged; Released at 61,000
    // then seeks exactly and clears it; a further Released returns here.
    if (kind == Seek::Released && !m_bDragged)
        return;  // the last seek was exact already
    m_bDragged = kind == Seek::Dragging;
    if (m_bDragged)
        m_player.ScrubToMs(positionMs);
    else
        m_player.SetPositionMs(positionMs);
    Tick();
}

void Transport::SetSpeed(int speedPosition)
{
    // While paused nothing is set here; TogglePlayPause applies the slider's rate on resume.
    if (State() == CDShowGraph::kRunning)
        m_player.SetPlaybackRate(RateOfSpeedPosition(speedPosition));
}

void Transport::SetBrightness(int level)
{
    if (CDShowGraph* graph = m_player.GetGraph())
        graph->SetDecoderBrightness(level);
}

void Transport::Stop()
{
    if (CDShowGraph* graph = m_player.GetGraph()) {
        graph->Stop();
        graph->SetPosition(0);
    }
    m_player.Close();
    m_tick.stop();
}

void Transport::StartTick()
{
    if (!m_tick.isActive())
        m_tick.start();
}

void Transport::Tick()
{
    CDShowGraph* graph = m_player.GetGraph();
    if (!graph)
        return;
    const std::int64_t p = Milliseconds([graph](REFERENCE_TIME* t) { return graph->GetCurrentPosition(t); });
    const std::int64_t d = Milliseconds([graph](REFERENCE_TIME* t) { return graph->GetDuration(t); });
    bool moveThumb = true;
    switch (graph->GetState()) {
    case CDShowGraph::kRunning:
        // A duration that reads as 0 makes any position count as the end.
        if (p >= d) {
            m_view.OnEnded(p, d);
            return;
        }
        moveThumb = !m_view.IsThumbHeld();
        break;
    case CDShowGraph::kPaused:
    case CDShowGraph::kStopped:
        // A paused or stopped graph is put into Paused; standing at 0 or at or past the end then
        // reports as ended.
        graph->Pause();
        if (p <= 0 || p >= d) {
            m_view.OnEnded(p, d);
            return;
        }
        break;
    // Closed or any other state: nothing is reported.
    default: return;
    }
    m_view.OnTimeline(p, d, moveThumb);
}

}  // namespace korvi::playback
