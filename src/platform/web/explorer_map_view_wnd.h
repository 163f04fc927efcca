// CExplorerMapViewWnd: the window that hosts the embedded browser of the map. The window itself is
// a plain child window from the start; the browser (see browser.h: Qt WebEngine in a module of its
// own) is loaded and made inside it the first time Navigate is called, so a program that never
// shows a map never loads the engine. A module that cannot be loaded leaves the window empty:
// Navigate returns FALSE and says why in the log (korvi.web).
//
// Script calls: the page's script runs in the engine's own process, so a page function's value
// arrives later, in the UI thread's event loop. CallScript therefore returns at once with an empty
// text (its one caller ignores the value); CallScriptAsync hands the value to a callback instead.
// Threads: UI thread only. Ownership: the browser is a child of the window's widget.
#pragma once
#include "platform/ui/cwnd.h"
#include "platform/web/browser.h"

#include <QJsonArray>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class CExplorerMapViewWnd : public CWnd {
public:
    using ScriptResult = std::function<void(const QString& result)>;
    using ExternalOpener = std::function<void(const QUrl&)>;

    CExplorerMapViewWnd();
    ~CExplorerMapViewWnd() override;

    // A child window of `parent` with control id `id` at `rect` (parent's client coordinates).
    BOOL Create(const CRect& rect, CWnd* parent, UINT id, DWORD style = WS_CHILD | WS_VISIBLE);

    // Loads a page of ours (qrc: or file:; anything else is refused and returns FALSE), making the
    // browser on first use. Returns before the page has loaded; OnDocumentComplete follows.
    BOOL Navigate(const QUrl& url);

    // "javascript:Name('a', 'b')": calls the page function Name with the string arguments (see
    // ParseScriptCall for how the text is cut). Always returns an empty text: see above. Nothing
    // is called before Navigate, for a text that names no plain identifier, or while the page lacks
    // the function.
    virtual QString CallScript(const QString& callText);
    // As CallScript; `done` receives the function's value when it is a string, else an empty text
    // (also when the page lacks the function). False, and `done` never runs, when nothing was called.
    bool CallScriptAsync(const QString& callText, ScriptResult done = {});
    // Calls the page function `name` (an identifier) with any JSON arguments (arrays of numbers
    // for a track, say), serialised, never pasted into the script.
    bool CallFunction(const QString& name, const QJsonArray& arguments, ScriptResult done = {});

    // Where links the user clicks go (the desktop's browser unless a test says otherwise). Takes
    // effect for a browser made after the call.
    void SetExternalOpener(ExternalOpener opener);

    // The browser, null until the first Navigate succeeds. For tests.
    korvi::web::IBrowser* Browser() const { return browserWidget_ ? browser_ : nullptr; }

    // Whether the engine module can be loaded (loads it, once per process). `why` receives the
    // reason when it cannot.
    static bool LoadEngine(QString* why = nullptr);

protected:
    // The page finished loading (ok) or failed. Subclasses resend what the new page must show.
    virtual void OnDocumentComplete(bool /*ok*/) {}

private:
    bool EnsureBrowser();

    // The browser is a child of the host widget, which a parent dialog may destroy first: it is
    // alive while its widget is.
    korvi::web::IBrowser* browser_ = nullptr;
    QPointer<QWidget> browserWidget_;
    ExternalOpener opener_;
};
