// CTextData: the telemetry of the recording being played (its GPS fixes and G-sensor samples), in
// file order. Filled by LoadSidecars; read by the map bridge, the graph and the speed read-out.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "telemetry/gps_data.h"
#include "telemetry/gsensor_data.h"

namespace korvi::telemetry {

class CTextData {
public:
    // Keeps the fix only if the sentence is a recommended-minimum sentence with status "A", and
    // one fix per epoch: a receiver that reports one second through several talkers ($GPRMC then
    // $GARMC with the same time and date text) gives one fix, the first valid one, or the $GNRMC
    // one, the combined solution, when the epoch has one. A talker that repeats its own time is
    // another fix, as before.
    void AddGpsLine(int offsetMs, std::string_view sentence);
    void AddGSensorSample(const CGSensorData& sample) { m_gsensor.push_back(sample); }
    void Clear();

    const std::vector<CGPSData>& GpsSamples() const { return m_gps; }
    const std::vector<CGSensorData>& GSensorSamples() const { return m_gsensor; }
    std::size_t GpsSampleCount() const { return m_gps.size(); }

    // The first fix whose offset, taken as unsigned, is at or after the position; none past the
    // last. Assumes offsets grow through the file, as the camera writes them.
    std::optional<std::size_t> FindGpsSample(int positionMs) const;

private:
    std::vector<CGSensorData> m_gsensor;
    std::vector<CGPSData> m_gps;

    // The epoch of the previous recommended-minimum sentence, valid or not.
    std::string m_epochTime, m_epochDate;
    std::string m_lastTalker;
    bool m_epochHasFix = false;  // then it is m_gps.back()
    bool m_epochFixIsGn = false;
};

}  // namespace korvi::telemetry
