// What the streaming threads report to the graph (errors, end of stream, the end of a seek, frames
// dropped), and the condition the UI thread waits on while a splitter reads its headers or a seek
// cues its picture. Everything here is guarded by `mutex`.
#pragma once
#include "platform/media/hresult.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace korvi::media {

class FilterGraph;

struct GraphEvents {
    std::mutex mutex;
    std::condition_variable changed;
    HRESULT error = S_OK;  // the first streaming error since the last seek
    std::string errorText;
    std::string errorSource;     // the name of the element that posted it
    bool errorReported = false;  // the UI thread has dumped the graph for it
    bool endOfStream = false;
    std::uint32_t seekSeqnum = 0;  // an end of stream counts only when it follows the last seek
    bool seekSent = false;         // the last seek has left the caller: a state change now may be its own
    bool seekEnded = false;        // the last seek ended the stream or failed
    // The graph the main loop wakes when a seek is done; cleared (on the UI thread) as it goes away.
    FilterGraph* owner = nullptr;
    bool wakeQueued = false;  // a wake is queued on the main loop and has not run yet
    // Frames dropped for quality of service by elements that are not sinks (the video decoder),
    // by element name: the last running total each reported, and what all their totals add up to.
    std::map<std::string, std::uint64_t> qosDropsReported;
    std::uint64_t qosDrops = 0;
};

}  // namespace korvi::media
