#include "platform/web/explorer_map_view_wnd.h"

#include "platform/web/local_page.h"
#include "platform/web/script_call.h"

#include <QLayout>
#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

CExplorerMapViewWnd::CExplorerMapViewWnd() = default;

// The widgets go later (CWnd defers their deletion); a page that finishes loading meanwhile must
// not reach this object.
CExplorerMapViewWnd::~CExplorerMapViewWnd() { QObject::disconnect(loaded_); }

BOOL CExplorerMapViewWnd::Create(const CRect& rect, CWnd* parent, UINT id, DWORD style)
{
    return CreateEx(style, rect, parent, id);
}

void CExplorerMapViewWnd::EnsureView()
{
    if (view_ || !Widget())
        return;
    QWidget* host = Widget();
    view_ = new QWebEngineView(host);
    page_ = new korvi::web::CLocalPage(view_, opener_);
    // The page is ours and local, but its map tiles come from the web.
    page_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    page_->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    view_->setPage(page_);
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    loaded_ =
        QObject::connect(page_, &QWebEnginePage::loadFinished, view_, [this](bool ok) { OnDocumentComplete(ok); });
    QLayout* layout = host->layout();
    if (!layout) {
        layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(view_);
    view_->show();
}

BOOL CExplorerMapViewWnd::Navigate(const QUrl& url)
{
    if (!Widget() || (url.scheme() != u"qrc" && url.scheme() != u"file"))
        return FALSE;
    EnsureView();
    page_->SetAllowedPage(url);
    page_->load(url);
    return TRUE;
}

QString CExplorerMapViewWnd::CallScript(const QString& callText)
{
    CallScriptAsync(callText);
    return {};
}

bool CExplorerMapViewWnd::CallScriptAsync(const QString& callText, ScriptResult done)
{
    const auto call = korvi::web::ParseScriptCall(callText);
    if (!call)
        return false;
    return CallFunction(call->name, QJsonArray::fromStringList(call->arguments), std::move(done));
}

bool CExplorerMapViewWnd::CallFunction(const QString& name, const QJsonArray& arguments, ScriptResult done)
{
    if (!page_)
        return false;
    const QString script = korvi::web::BuildScriptCall(name, arguments);
    if (script.isEmpty())
        return false;
    page_->runJavaScript(script, [done = std::move(done)](const QVariant& value) {
        if (done)
            done(value.typeId() == QMetaType::QString ? value.toString() : QString());
    });
    return true;
}
