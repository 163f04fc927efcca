/*
 * Puts message boxes, modal dialogs, folder and save-file pickers and browser opening behind
 * ModalHost. QtModalHost shows the real Qt dialogs, each parented to the owner's top-level window
 * when there is one. ScriptedModalHost records every request and answers from queued answers or
 * per-template scripts, without showing anything. Modal picks the application's configured host,
 * falling back to one QtModalHost kept for the whole process; AfxMessageBox goes through it with
 * the main window as owner.
 */
#include "platform/ui/modal_host.h"

#include "platform/ui/cdialog.h"
#include "platform/ui/cwinappex.h"

#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace korvi::ui {

namespace {

QString DefaultCaption()
{
    CWnd* main = AfxGetMainWnd();
    // Gives an empty caption when there is no main window.
    return main ? main->GetWindowText() : QString();
}

}  // namespace

int QtModalHost::MessageBox(CWnd* owner, const QString& text, const QString& caption, UINT type)
{
    QMessageBox box(owner && owner->Widget() ? owner->Widget()->window() : nullptr);
    box.setWindowTitle(caption.isEmpty() ? DefaultCaption() : caption);
    box.setText(text);
    // The high nibble of type selects the icon and the low nibble selects the buttons; any other
    // icon value shows no icon.
    switch (type & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    switch (type & 0x0F) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MB_YESNOCANCEL: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    // Any other result, such as Cancel or closing the box, maps to IDOK for an OK-only box and to
    // IDCANCEL otherwise.
    default: return (type & 0x0F) == MB_OK ? IDOK : IDCANCEL;
    }
}

int QtModalHost::RunModal(CDialog& dialog)
{
    QPointer<QWidget> widget = dialog.Widget();
    // A dialog without a widget returns -1 without being shown.
    if (!widget)
        return -1;
    // Only a top-level window that has a parent is made application-modal; other widgets keep
    // their modality.
    if (widget->isWindow() && widget->parentWidget())
        widget->setWindowModality(Qt::ApplicationModal);
    widget->show();
    QEventLoop loop;
    // The dialog holds the loop so that ending it can quit the loop; a dialog that has already
    // ended skips the loop entirely.
    dialog.SetModalLoop(&loop);
    if (!dialog.HasEnded())
        loop.exec(QEventLoop::DialogExec);
    // Cleared before returning, because the loop is a local that is about to go away.
    dialog.SetModalLoop(nullptr);
    return dialog.Result();
}

QString QtModalHost::ChooseFolder(CWnd* owner, const QString& title, const QString& start)
{
    QWidget* parent = owner && owner->Widget() ? owner->Widget()->window() : nullptr;
    const QString folder = QFileDialog::getExistingDirectory(parent, title, start.isEmpty() ? QDir::homePath() : start,
                                                             QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return {};
    // Cancelling gives an empty string; otherwise the result is an absolute path with "." and ".."
    // removed.
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

QString QtModalHost::ChooseSaveFile(CWnd* owner, const QString& filter, const QString& folder,
                                    const QString& suggestedName)
{
    QWidget* parent = owner && owner->Widget() ? owner->Widget()->window() : nullptr;
    QFileDialog dialog(parent, QString(), folder.isEmpty() ? QDir::homePath() : folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(suggestedName);
    // Cancelling, or having no selected file, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QDir::cleanPath(QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath());
}

void QtModalHost::OpenInBrowser(const QString& address) { QDesktopServices::openUrl(QUrl(address)); }

int ScriptedModalHost::MessageBox(CWnd*, const QString& text, const QString& caption, UINT type)
{
    boxes_.push_back({text, caption, type});
    // Queued answers are used in order, one per box; once the queue is empty, every box is
    // answered IDOK.
    if (answers_.empty())
        return IDOK;
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

int ScriptedModalHost::RunModal(CDialog& dialog)
{
    dialogs_.push_back(dialog.TemplateId());
    auto it = scripts_.find(dialog.TemplateId());
    // A script may end the dialog with its own result. A dialog the script leaves open, or one
    // with no script, ends with IDCANCEL.
    if (it != scripts_.end())
        it->second(dialog);
    if (!dialog.HasEnded())
        dialog.EndDialog(IDCANCEL);
    return dialog.Result();
}

QString ScriptedModalHost::ChooseFolder(CWnd*, const QString& title, const QString& start)
{
    folderTitles_.push_back(title);
    folderStarts_.push_back(start);
    if (folders_.empty())
        return {};
    const QString folder = folders_.front();
    folders_.pop_front();
    return folder;
}

QString ScriptedModalHost::ChooseSaveFile(CWnd*, const QString& filter, const QString& folder,
                                          const QString& suggestedName)
{
    saveRequests_.push_back({filter, folder, suggestedName});
    if (saveAnswers_.empty())
        return {};
    const auto answer = std::move(saveAnswers_.front());
    saveAnswers_.pop_front();
    // Each queued answer is a function called with the request just recorded, so it can build its
    // path from that request's filter, folder or suggested name.
    return answer(saveRequests_.back());
}

ModalHost& Modal()
{
    // Used whenever there is no application object or the application provides no modal host.
    static QtModalHost qtHost;
    CWinAppEx* app = AfxGetApp();
    ModalHost* host = app ? app->Services().modal : nullptr;
    return host ? *host : qtHost;
}

}  // namespace korvi::ui

int AfxMessageBox(const QString& text, UINT type)
{
    return korvi::ui::Modal().MessageBox(AfxGetMainWnd(), text, QString(), type);
}
