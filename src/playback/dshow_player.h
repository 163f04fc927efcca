// CDShowPlayer: the main window's playback engine. It knows the video window and owns at most one
// CDShowGraph, rebuilt for every recording. Positions are milliseconds here. UI thread only.
#pragma once
#include "playback/dshow_graph.h"

#include <cstdint>
#include <memory>
#include <string>

class QImage;

class CDShowPlayer {
public:
    CDShowPlayer();  // records the engine's use in the registry
    ~CDShowPlayer();
    CDShowPlayer(const CDShowPlayer&) = delete;
    CDShowPlayer& operator=(const CDShowPlayer&) = delete;

    // The surface the video is shown on: the video window's, or an off-screen one.
    void Attach(CDShowGraph::VideoSurface videoWindow);
    bool IsAttached() const { return m_nMode >= 1; }
    // 1 when the decoders are present; -2 the video decoder is missing; -3 its companion filter;
    // -4 the brightness filter. Leaves a fresh, empty graph object behind.
    int CheckFilters();
    // What the last CheckFilters found missing, naming the GStreamer feature and the Debian package
    // to install; empty when it found everything.
    const std::string& MissingFilter() const { return m_strMissingFilter; }
    // path: UTF-8, any length. 1: opened (Stopped at 0, or Closed when the file could not be
    // loaded); 0: failed and nothing open. `decoderParams` (id, value) reach the decoder before the
    // first frame is cued.
    BOOL Open(const std::string& path, const std::vector<std::pair<UINT, int>>& decoderParams = {});
    void Close();
    BOOL Play();
    BOOL SetPlaybackRate(float rate);
    // Neither waits for the picture (CDShowGraph::WaitUntilSettled does). ScrubToMs goes to the
    // nearest key frame: for a dragged thumb, followed by SetPositionMs on release.
    BOOL SetPositionMs(int milliseconds);
    BOOL ScrubToMs(int milliseconds);
    std::uint64_t GetDurationMs();
    BOOL StepBackward(double seconds);
    BOOL StepForward(double seconds);
    // The current frame, top-down (first row = top of the picture), into `bitmap`.
    BOOL GrabFrame(QImage* bitmap);
    CDShowGraph* GetGraph() { return m_pGraph.get(); }
    // Why the last Open failed, or why the open recording cannot be read or stopped playing, as a
    // sentence naming the file; empty when nothing failed.
    std::string LastError() const;

    BYTE m_bUseBrightnessFilter = 0;

private:
    // Moves by `seconds` (negative: back), kept within the recording; only while running or paused.
    // From the position of a seek still under way; one seek, not waited for.
    BOOL StepBy(double seconds);

    int m_nMode = 0;
    CDShowGraph::VideoSurface m_hVideoWnd;
    std::unique_ptr<CDShowGraph> m_pGraph;
    std::string m_strLastError;  // of a failed Open, whose graph is gone
    std::string m_strMissingFilter;
};
