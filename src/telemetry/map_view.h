// CMapView: the map of the main window, our page MapView.htm in the embedded browser. It opens the
// page in the user's language, moves the car's marker to the fix that belongs to the playback time
// (the page's DrawCurrent), and hands the page the whole track to draw faintly (DrawRoute).
// Without a connection the page is still shown, told not to ask for tiles: the route then lies on
// a plain grid with a scale, never an empty box.
// Threads: UI thread only. The connection test is the caller's and must outlive the view.
#pragma once
#include "platform/sys/win_types.h"
#include "platform/web/explorer_map_view_wnd.h"
#include "telemetry/gps_data.h"
#include "telemetry/text_data.h"

#include <QJsonArray>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

namespace korvi::web {
class IConnectionTest;
}

class CMapView : public CExplorerMapViewWnd {
public:
    // OpenStreetMap's standard tiles; the window side may set another template (registry value
    // "maptiles").
    static const QString kDefaultTileTemplate;
    static const QUrl kPageUrl;  // qrc:/map/MapView.htm

    // `connection` null: the system's connection test.
    explicit CMapView(korvi::web::IConnectionTest* connection = nullptr);
    ~CMapView() override;

    // Loads the page for a user-interface language (1041 ja, 1049 ru, 1042 ko, else en); every
    // call reloads it. The route given to ShowRoute is drawn again once the page has loaded.
    void OpenMapPage(LANGID language);
    // Shows the fix for the playback position; nothing without samples or past the last fix.
    void UpdatePosition(int positionMs, const korvi::telemetry::CTextData& telemetry);
    // The whole track of the recording (valid fixes), drawn faintly under the driven path.
    void ShowRoute(const korvi::telemetry::CTextData& telemetry);

    // "{z}/{x}/{y}" template of the tile server the page uses when online; empty: the default.
    void SetTileTemplate(const QString& tileTemplate);
    const QString& TileTemplate() const { return tileTemplate_; }

    // --- the pure parts
    // The page address: "qrc:/map/MapView.htm?language=ru" online with the default tiles;
    // "offline=1" and "tiles=<template>" come before the language when they apply.
    static QUrl MapPageUrl(LANGID language, bool online, const QString& tileTemplate = {});
    // "ja", "ru", "ko" or "en".
    static QString PageLanguage(LANGID language);
    // "javascript:DrawCurrent('127.025000', '37.518723','9')" for a fix: longitude first, decimal
    // degrees with six decimals; none for a fix that is not valid.
    static std::optional<QString> DrawCurrentCall(const korvi::telemetry::CGPSData& fix);
    // [[longitude, latitude], ...] in decimal degrees, valid fixes only.
    static QJsonArray RouteJson(const korvi::telemetry::CTextData& telemetry);

protected:
    void OnDocumentComplete(bool ok) override;

private:
    std::unique_ptr<korvi::web::IConnectionTest> ownConnection_;
    korvi::web::IConnectionTest* connection_;
    QString tileTemplate_;
    QJsonArray route_;
};
