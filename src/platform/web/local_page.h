// CLocalPage: a browser page that stays on our own bundled page. Debian gives WebEngine no security
// support, so the engine shows nothing but that page: a link the user clicks opens in the desktop's
// browser, a page that asks for a new window gets the desktop's browser too, and every other
// navigation is refused. Subresources (the page's script, map tiles) are not navigations.
// UI thread only.
#pragma once
#include <QUrl>
#include <QWebEnginePage>
#include <functional>

namespace korvi::web {

// Whether `url` is the page `allowed` (qrc: or file:), compared without query and fragment.
bool IsAllowedLocalPage(const QUrl& allowed, const QUrl& url);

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

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    void OpenExternally(const QUrl& url);

    QUrl allowed_;
    ExternalOpener opener_;
};

}  // namespace korvi::web
