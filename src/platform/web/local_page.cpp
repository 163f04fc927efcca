#include "platform/web/local_page.h"

#include <QDesktopServices>

namespace korvi::web {
namespace {

bool IsWebAddress(const QUrl& url) { return url.scheme() == u"http" || url.scheme() == u"https"; }

// The page a new window would have shown: it hands its first navigation to the desktop's
// browser, refuses it, and goes away.
class ExternalWindowPage : public QWebEnginePage {
public:
    ExternalWindowPage(QObject* parent, CLocalPage::ExternalOpener opener)
        : QWebEnginePage(parent), opener_(std::move(opener))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        if (IsWebAddress(url))
            opener_(url);
        deleteLater();
        return false;
    }

private:
    CLocalPage::ExternalOpener opener_;
};

}  // namespace

CLocalPage::CLocalPage(QObject* parent, ExternalOpener opener) : QWebEnginePage(parent)
{
    SetExternalOpener(std::move(opener));
}

void CLocalPage::SetExternalOpener(ExternalOpener opener)
{
    opener_ = std::move(opener);
    if (!opener_)
        opener_ = [](const QUrl& url) { QDesktopServices::openUrl(url); };
}

bool CLocalPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (IsAllowedLocalPage(allowed_, url))
        return true;
    if (type == NavigationTypeLinkClicked && isMainFrame)
        OpenExternally(url);
    return false;
}

QWebEnginePage* CLocalPage::createWindow(WebWindowType)
{
    return new ExternalWindowPage(this, [this](const QUrl& url) { OpenExternally(url); });
}

void CLocalPage::OpenExternally(const QUrl& url)
{
    // Only web addresses leave the program: a page must not open local files or other schemes.
    if (IsWebAddress(url))
        opener_(url);
}

}  // namespace korvi::web
