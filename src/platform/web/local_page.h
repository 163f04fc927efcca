// CLocalPage: a browser page that stays on our own bundled page. Debian gives WebEngine no security
// support, so the engine shows nothing but that page: a link the user clicks opens in the desktop's
// browser, a page that asks for a new window gets the desktop's browser too, and every other
// navigation is refused. Subresources (the page's script, map tiles) are not navigations.
// Part of the engine module (see browser.h). UI thread only.
#pragma once
#include "platform/web/allowed_page.h"

#include <QUrl>
#include <QWebEnginePage>
#include <functional>

namespace korvi::web {

class CLocalPage : public QWebEnginePage {
    Q_OBJECT
public:
    using ExternalOpener = std::function<void(const QUrl&)>;

    // `opener` receives the addresses that belong in the desktop's browser (QDesktopServices when
    // empty).
    explicit CLocalPage(QObject* parent = nullptr, ExternalOpener opener = {});

    // The one page that may be shown (see IsAllowedLocalPage).
    void SetAllowedPage(const QUrl& page) { allowed_ = page; }
    const QUrl& AllowedPage() const { return allowed_; }
    // Empty: the desktop's browser.
    void SetExternalOpener(ExternalOpener opener);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    void OpenExternally(const QUrl& url);

    QUrl allowed_;
    ExternalOpener opener_;
};

}  // namespace korvi::web
