// The seam through which every modal dialog, message box and folder chooser runs, and the hand-over
// of a web address to the desktop's browser. The program
// uses Qt's real windows and nested loops; a test installs a scripted host that reads what would
// have been shown and presses the buttons itself, with no display and no loop.
#pragma once
#include "platform/ui/win_messages.h"

#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <vector>

class CWnd;
class CDialog;

namespace korvi::ui {

class ModalHost {
public:
    virtual ~ModalHost() = default;
    // Shows a message box and returns the id of the button pressed (IDOK, IDCANCEL, ...).
    virtual int MessageBox(CWnd* owner, const QString& text, const QString& caption, UINT type) = 0;
    // Runs a dialog whose window exists and was initialised, until EndDialog; returns its result.
    virtual int RunModal(CDialog& dialog) = 0;
    // Asks for a folder of the file system (folders only, never a file); returns its absolute
    // path, without a trailing '/' unless it is "/" itself, or an empty string on cancel. It opens
    // on `start` when that is given.
    virtual QString ChooseFolder(CWnd* owner, const QString& title, const QString& start = {}) = 0;
    // Asks where to save a file: the save dialog opened in `folder` (its own default when empty)
    // with `suggestedName` typed in, offering the files of `filter` ("jpeg file (*.jpg)"). It asks
    // before an existing file is chosen. Returns the chosen absolute path as typed (no extension
    // is added), or an empty string on cancel.
    virtual QString ChooseSaveFile(CWnd* owner, const QString& filter, const QString& folder,
                                   const QString& suggestedName) = 0;
    // Opens a web address in the user's default browser; returns at once.
    virtual void OpenInBrowser(const QString& address) = 0;
};

// Real windows: QMessageBox, and a nested event loop per dialog.
class QtModalHost : public ModalHost {
public:
    int MessageBox(CWnd* owner, const QString& text, const QString& caption, UINT type) override;
    int RunModal(CDialog& dialog) override;
    QString ChooseFolder(CWnd* owner, const QString& title, const QString& start = {}) override;
    QString ChooseSaveFile(CWnd* owner, const QString& filter, const QString& folder,
                           const QString& suggestedName) override;
    void OpenInBrowser(const QString& address) override;
};

// For tests: records every box and dialog, and answers from scripts.
class ScriptedModalHost : public ModalHost {
public:
    struct ShownBox {
        QString text;
        QString caption;
        UINT type = 0;
    };
    // Answers for the next boxes, in order; when none is queued a box is answered IDOK.
    void QueueAnswer(int buttonId) { answers_.push_back(buttonId); }
    // What to do with a dialog of this template id while it is "on screen": inspect it, press its
    // buttons (SendMessage WM_COMMAND ...). A dialog still open afterwards ends with IDCANCEL.
    void OnDialog(UINT templateId, std::function<void(CDialog&)> script) { scripts_[templateId] = std::move(script); }
    // Answers for the next folder choosers, in order: a path, or empty for cancel. When none is
    // queued the chooser is cancelled.
    void QueueFolder(const QString& path) { folders_.push_back(path); }
    // Answers for the next save dialogs, in order: a path, or empty for cancel. `answer` receives
    // the dialog's folder and suggested name, so a test can answer with them. When none is queued
    // the dialog is cancelled.
    struct SaveRequest {
        QString filter;
        QString folder;
        QString suggestedName;
    };
    void QueueSaveFile(std::function<QString(const SaveRequest&)> answer) { saveAnswers_.push_back(std::move(answer)); }
    void QueueSaveFile(const QString& path)
    {
        QueueSaveFile([path](const SaveRequest&) { return path; });
    }

    const std::vector<ShownBox>& Boxes() const { return boxes_; }
    const std::vector<UINT>& Dialogs() const { return dialogs_; }
    // The title of every folder chooser asked for, in order.
    const std::vector<QString>& FolderTitles() const { return folderTitles_; }
    // The folder every chooser opened on, in order (empty: its default).
    const std::vector<QString>& FolderStarts() const { return folderStarts_; }
    // Every save dialog asked for, in order.
    const std::vector<SaveRequest>& SaveRequests() const { return saveRequests_; }
    // Every address handed to the browser, in order; none is opened.
    const std::vector<QString>& OpenedAddresses() const { return openedAddresses_; }

    int MessageBox(CWnd* owner, const QString& text, const QString& caption, UINT type) override;
    int RunModal(CDialog& dialog) override;
    QString ChooseFolder(CWnd* owner, const QString& title, const QString& start = {}) override;
    QString ChooseSaveFile(CWnd* owner, const QString& filter, const QString& folder,
                           const QString& suggestedName) override;
    void OpenInBrowser(const QString& address) override { openedAddresses_.push_back(address); }

private:
    std::deque<int> answers_;
    std::deque<QString> folders_;
    std::vector<QString> folderTitles_;
    std::vector<QString> folderStarts_;
    std::deque<std::function<QString(const SaveRequest&)>> saveAnswers_;
    std::vector<SaveRequest> saveRequests_;
    std::vector<QString> openedAddresses_;
    std::map<UINT, std::function<void(CDialog&)>> scripts_;
    std::vector<ShownBox> boxes_;
    std::vector<UINT> dialogs_;
};

// The host in the running application's services (CWinAppEx::Services); Qt's when there is none.
ModalHost& Modal();

}  // namespace korvi::ui

int AfxMessageBox(const QString& text, UINT type = MB_OK);
