// The telemetry holder: adding fixes and selecting the fix for a playback position.
#include "telemetry/text_data.h"

#include <cstdint>

namespace korvi::telemetry {

void CTextData::AddGpsLine(int offsetMs, std::string_view sentence)
{
    if (!CGPSData::IsRmcSentence(sentence))
        return;
    CGPSData fix;
    fix.ParseRMC(offsetMs, sentence);  // a short sentence still yields the fields it holds
    if (fix.valid)
        m_gps.push_back(fix);
}

void CTextData::Clear()
{
    m_gsensor.clear();
    m_gps.clear();
}

std::optional<std::size_t> CTextData::FindGpsSample(int positionMs) const
{
    const auto position = static_cast<std::uint32_t>(positionMs);
    for (std::size_t i = 0; i < m_gps.size(); ++i) {
        if (static_cast<std::uint32_t>(m_gps[i].offset) >= position)
            return i;
    }
    return std::nullopt;
}

}  // namespace korvi::telemetry
