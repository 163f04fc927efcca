// The telemetry holder: adding fixes and selecting the fix for a playback position.
#include "telemetry/text_data.h"

#include <cstdint>

namespace korvi::telemetry {

namespace {

// Field n of a comma-separated sentence that starts with its name; empty when there is none.
std::string_view Field(std::string_view sentence, int n)
{
    for (int i = 0; i < n; ++i) {
        const size_t comma = sentence.find(',');
        if (comma == std::string_view::npos)
            return {};
        sentence.remove_prefix(comma + 1);
    }
    return sentence.substr(0, sentence.find(','));
}

}  // namespace

void CTextData::AddGpsLine(int offsetMs, std::string_view sentence)
{
    if (!CGPSData::IsRmcSentence(sentence))
        return;
    CGPSData fix;
    fix.ParseRMC(offsetMs, sentence);  // a short sentence still yields the fields it holds

    const std::string_view talker = sentence.substr(1, 2);
    const std::string_view time = Field(sentence, 1);
    const std::string_view date = Field(sentence, 9);
    const bool sameEpoch = !time.empty() && time == m_epochTime && date == m_epochDate && talker != m_lastTalker;
    m_lastTalker = talker;
    if (!sameEpoch) {
        m_epochTime = time;
        m_epochDate = date;
        m_epochHasFix = false;
    }
    if (!fix.valid)
        return;
    const bool gn = talker == "GN";
    if (!m_epochHasFix)
        m_gps.push_back(fix);
    else if (gn && !m_epochFixIsGn)
        m_gps.back() = fix;
    else
        return;
    m_epochHasFix = true;
    m_epochFixIsGn = gn;
}

void CTextData::Clear()
{
    m_gsensor.clear();
    m_gps.clear();
    m_epochTime.clear();
    m_epochDate.clear();
    m_lastTalker.clear();
    m_epochHasFix = false;
    m_epochFixIsGn = false;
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
