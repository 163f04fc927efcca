#include "platform/web/explorer_map_view_wnd.h"

#include "platform/web/script_call.h"
#include "platform/web/web_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QLibrary>
#include <QOpenGLContext>
#include <QVBoxLayout>

// QtGui's own hook (exported, though its header is private): the context every OpenGL context of
// the process shares with, which the engine needs.
void qt_gl_set_global_share_context(QOpenGLContext* context);
QOpenGLContext* qt_gl_global_share_context();

namespace {

// The engine renders with contexts shared with the windows'. Qt::AA_ShareOpenGLContexts before
// the application would make that shared context at every start, initialising OpenGL (about as
// costly as linking the engine); it is made here instead, the first time a map opens.
void ShareOpenGLContexts()
{
    if (qt_gl_global_share_context())
        return;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    if (!context->create())
        qCWarning(lcWeb) << "no shared OpenGL context for the browser engine";
    qt_gl_set_global_share_context(context);
}

// Beside the executable in the build tree; in the library folder of an installed program.
QString WebEngineModulePath()
{
    const QDir programs(QCoreApplication::applicationDirPath());
    const QString module = QString::fromLatin1(korvi::web::kWebEngineModuleFile);
    const QString beside = programs.filePath(module);
    if (QFileInfo::exists(beside))
        return beside;
    return QDir::cleanPath(programs.filePath(QStringLiteral(KORVI_MODULE_DIR_FROM_PROGRAMS "/") + module));
}

// The engine's entry point, looked up once. The module stays loaded for the rest of the process:
// Qt WebEngine cannot be unloaded.
struct Engine {
    korvi::web::CreateBrowserFunction create = nullptr;
    QString error;
};

const Engine& LoadedEngine()
{
    static const Engine engine = [] {
        Engine loaded;
        ShareOpenGLContexts();
        QLibrary library(WebEngineModulePath());
        if (!library.load()) {
            loaded.error = library.errorString();
            return loaded;
        }
        loaded.create =
            reinterpret_cast<korvi::web::CreateBrowserFunction>(library.resolve(korvi::web::kCreateBrowserSymbol));
        if (!loaded.create)
            loaded.error = library.errorString();
        else
            qCInfo(lcWeb) << "browser engine loaded from" << library.fileName();
        return loaded;
    }();
    return engine;
}

}  // namespace

CExplorerMapViewWnd::CExplorerMapViewWnd() = default;

// The widgets go later (CWnd defers their deletion); a page that finishes loading meanwhile must
// not reach this object.
CExplorerMapViewWnd::~CExplorerMapViewWnd()
{
    if (Browser())
        browser_->OnLoaded({});
}

BOOL CExplorerMapViewWnd::Create(const CRect& rect, CWnd* parent, UINT id, DWORD style)
{
    return CreateEx(style, rect, parent, id);
}

bool CExplorerMapViewWnd::LoadEngine(QString* why)
{
    const Engine& engine = LoadedEngine();
    if (why)
        *why = engine.error;
    return engine.create != nullptr;
}

void CExplorerMapViewWnd::SetExternalOpener(ExternalOpener opener)
{
    opener_ = std::move(opener);
    if (Browser())
        browser_->SetExternalOpener(opener_);
}

bool CExplorerMapViewWnd::EnsureBrowser()
{
    if (Browser())
        return true;
    QWidget* host = Widget();
    if (!host)
        return false;
    QString why;
    if (!LoadEngine(&why)) {
        qCWarning(lcWeb) << "no map: the browser engine cannot be loaded:" << why;
        return false;
    }
    browser_ = LoadedEngine().create(host);
    browserWidget_ = browser_->Widget();
    browser_->SetExternalOpener(opener_);
    browser_->OnLoaded([this](bool ok) { OnDocumentComplete(ok); });
    QLayout* layout = host->layout();
    if (!layout) {
        layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(browserWidget_);
    browserWidget_->show();
    return true;
}

BOOL CExplorerMapViewWnd::Navigate(const QUrl& url)
{
    if (!Widget() || (url.scheme() != u"qrc" && url.scheme() != u"file"))
        return FALSE;
    if (!EnsureBrowser())
        return FALSE;
    browser_->Navigate(url);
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
    if (!Browser())
        return false;
    const QString script = korvi::web::BuildScriptCall(name, arguments);
    if (script.isEmpty())
        return false;
    browser_->RunScript(script, [done = std::move(done)](const QVariant& value) {
        if (done)
            done(value.typeId() == QMetaType::QString ? value.toString() : QString());
    });
    return true;
}
