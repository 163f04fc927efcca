// korvi-web-engine.so: IBrowser over Qt WebEngine (see browser.h). Only korvi_create_browser is
// visible outside the module.
#include "platform/web/browser.h"
#include "platform/web/local_page.h"

#include <QWebEngineSettings>
#include <QWebEngineView>

namespace korvi::web {
namespace {

// WebEngineBrowser is both the view and the IBrowser the host window talks to; Widget hands back
// the same object, so the host's widget pointer and its browser pointer name one object, and
// QWebEngineView's parent makes it a child of the host widget.
class WebEngineBrowser : public QWebEngineView, public IBrowser {
public:
    // page_ is a child of the view, so it lives exactly as long as the view that shows it.
    explicit WebEngineBrowser(QWidget* parent) : QWebEngineView(parent), page_(new CLocalPage(this))
    {
        // The page is ours and local, but its map tiles come from the web.
        page_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
        // Scripts start out unable to open windows; only SetScriptsMayOpenWindows turns that on,
        // and even then CLocalPage's createWindow sends the new window's address to the desktop's
        // browser.
        page_->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        setPage(page_);
        setContextMenuPolicy(Qt::NoContextMenu);
        // loaded_ is read when each load finishes, not when the handler is connected, so
        // OnLoaded({}) from the host window's destructor keeps later loads from reaching it.
        QObject::connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) {
            if (loaded_)
                loaded_(ok);
        });
    }

    QWidget* Widget() override { return this; }

    void Navigate(const QUrl& page) override
    {
        // The allowed page is set before load, so the navigation that load starts is checked
        // against this page rather than the previous one.
        page_->SetAllowedPage(page);
        page_->load(page);
    }

    void OnLoaded(std::function<void(bool)> loaded) override { loaded_ = std::move(loaded); }

    void RunScript(const QString& script, ScriptValue done) override
    {
        // done is moved into the callback, which runs later in the UI thread's event loop; an
        // empty done is skipped.
        page_->runJavaScript(script, [done = std::move(done)](const QVariant& value) {
            if (done)
                done(value);
        });
    }

    void SetExternalOpener(ExternalOpener opener) override { page_->SetExternalOpener(std::move(opener)); }

    QUrl Url() const override { return page_->url(); }

    void SetScriptsMayOpenWindows(bool may) override
    {
        page_->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, may);
    }

private:
    CLocalPage* page_;  // child of the view
    std::function<void(bool)> loaded_;
};

}  // namespace
}  // namespace korvi::web

// The module's one exported entry point; extern "C" keeps its name unmangled so QLibrary::resolve
// can find it by that plain name.
extern "C" Q_DECL_EXPORT korvi::web::IBrowser* korvi_create_browser(QWidget* parent)
{
    return new korvi::web::WebEngineBrowser(parent);
}
