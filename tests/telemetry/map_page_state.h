// What the map page says it shows (its KorviMapState: mode, route, driven path, marker), asked
// through the view's script call, for the tests that run the page in the real engine.
#pragma once
#include "telemetry/map_view.h"
#include "wait_until.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <memory>
#include <optional>

namespace korvi::test {

// Empty when the page does not answer within the time.
inline QJsonObject PageState(CMapView& view, int timeoutMs = 5000)
{
    // Shared: an answer that comes after the wait gave up must find its storage alive.
    auto answer = std::make_shared<std::optional<QString>>();
    const bool called =
        view.CallScriptAsync("javascript:KorviMapState()", [answer](const QString& result) { *answer = result; });
    if (!called || !WaitUntil([&] { return answer->has_value(); }, timeoutMs))
        return {};
    return QJsonDocument::fromJson(answer->value().toUtf8()).object();
}

}  // namespace korvi::test
