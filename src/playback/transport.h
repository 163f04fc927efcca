// Transport: the playback side of the main window. It owns the player, the playback tick (every
// 200 ms while a recording plays or is paused), the speed table and the step rules, and tells its
// view what the tick found. The view (the main window) owns the controls and the list and decides
// what plays next. UI thread only; positions are milliseconds.
#pragma once
#include "playback/dshow_player.h"

#include <QTimer>
#include <cstdint>

namespace korvi::playback {

class ITransportView {
public:
    virtual ~ITransportView() = default;
    // Every tick that finds the recording under way: where it stands and how long it is.
    // `moveThumb` is false while the user holds the position slider's thumb.
    virtual void OnTimeline(std::int64_t positionMs, std::int64_t durationMs, bool moveThumb) = 0;
    // The recording ended while playing, or, paused or stopped, stands at its start or its end.
    virtual void OnEnded(std::int64_t positionMs, std::int64_t durationMs) = 0;
    // Whether the user holds the position slider's thumb.
    virtual bool IsThumbHeld() = 0;
};

class Transport {
public:
    static constexpr int kTickMs = 200;
    static constexpr int kNoGraph = -1;

    enum class PlayPause {
        Resumed,  // was paused: runs again at the speed slider's rate
        Paused,   // was running
        Idle,     // nothing running or paused: the view chooses a recording and calls Start
    };
    enum class Seek {
        Exact,     // a click on the track, a page step
        Dragging,  // the thumb moving under the user's hand: quick, to the nearest key frame
        Released,  // the thumb let go: the exact frame under it, when a drag came before
    };

    explicit Transport(ITransportView& view);
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    CDShowPlayer& Player() { return m_player; }
    // The graph's state (CDShowGraph::kRunning ...), or kNoGraph.
    int State();

    // Opens a recording without the brightness filter. False when nothing could be opened or the
    // file could not be loaded (the graph stays closed).
    // `decoderParams` (id, value) hold from the first frame on.
    bool Open(const std::string& path, const std::vector<std::pair<UINT, int>>& decoderParams = {});
    PlayPause TogglePlayPause(int speedPosition);
    // Plays the open recording from where it stands and starts the tick.
    BOOL Start();
    // One step of `seconds` (negative: back) while running or paused, then a tick. False: no step.
    bool Step(double seconds);
    void SeekTo(int positionMs, Seek kind);
    // The speed slider moved: applies its rate while running.
    void SetSpeed(int speedPosition);
    // The brightness slider moved: applies to the decoder of the open recording.
    void SetBrightness(int level);
    // Ends playback: the graph stopped, rewound and closed, the tick stopped.
    void Stop();

    // What the tick does; also run at once after a step or a seek.
    void Tick();
    bool IsTicking() const { return m_tick.isActive(); }

private:
    void StartTick();

    ITransportView& m_view;
    CDShowPlayer m_player;
    QTimer m_tick;
    bool m_bDragged = false;  // the latest seek was a drag's, to a key frame
};

}  // namespace korvi::playback
