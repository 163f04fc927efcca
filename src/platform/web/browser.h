// IBrowser: the embedded browser as the rest of the program sees it, in plain Qt. The engine behind
// it (Qt WebEngine) lives in the module korvi-web-engine.so (beside the executables, or installed in the program's
// library folder), loaded the first time a map is opened: linking the engine into the program would load and initialise
// its libraries (and OpenGL) at every start. No WebEngine header may be included here. The module links Qt and
// WebEngine only, none of our libraries, so no state of ours exists twice. Threads: UI thread only. Ownership: the
// browser is its widget, a child of the parent it was made with; deleting that parent deletes it.
#pragma once
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

class QWidget;

namespace korvi::web {

class IBrowser {
public:
    using ExternalOpener = std::function<void(const QUrl&)>;
    using ScriptValue = std::function<void(const QVariant& value)>;

    virtual ~IBrowser() = default;

    virtual QWidget* Widget() = 0;
    // Loads `page`, the one page it may show (see IsAllowedLocalPage); returns at once.
    virtual void Navigate(const QUrl& page) = 0;
    // `loaded` receives every load's outcome (replaces the previous receiver).
    virtual void OnLoaded(std::function<void(bool ok)> loaded) = 0;
    // Runs `script` in the page; `done` receives its value later, in the event loop.
    virtual void RunScript(const QString& script, ScriptValue done) = 0;
    // Where links the user clicks go (the desktop's browser when empty).
    virtual void SetExternalOpener(ExternalOpener opener) = 0;
    // The page's address now.
    virtual QUrl Url() const = 0;
    // Whether the page's script may ask for a window (off: the program lets none; tests stand in
    // for a user's click with it).
    virtual void SetScriptsMayOpenWindows(bool may) = 0;
};

// The module's one entry point: a browser whose widget is a child of `parent`.
using CreateBrowserFunction = IBrowser* (*)(QWidget* parent);
inline constexpr char kCreateBrowserSymbol[] = "korvi_create_browser";
// The module's file name, without its directory.
inline constexpr char kWebEngineModuleFile[] = "korvi-web-engine.so";

}  // namespace korvi::web
