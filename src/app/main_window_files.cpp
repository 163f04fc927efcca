// The checked recordings' files in the main window: copying them with their sidecars to a folder
// the user picks, and deleting them from the card or folder.
#include "app/korvi_player_dlg.h"

#include "app/copy_progress_dlg.h"
#include "catalogue/file_copy.h"
#include "catalogue/path_text.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/wait_cursor.h"
#include "telemetry/sidecar_names.h"

#include <unistd.h>
#include <filesystem>

using namespace korvi::app;

namespace {

constexpr UINT IDS_DELETE_SELECTED = 420;
constexpr UINT IDS_PLAYING_NOT_DELETED = 446;
constexpr UINT IDS_SAVE = 449;
constexpr int kCheckColumn = 3;

bool IsRowChecked(CConfigListCtrl& list, int row) { return list.GetItemText(row, kCheckColumn) == QLatin1String("1"); }

// A recording's file and its sidecars, each only when it is a file: unlink never removes a folder.
// What cannot be deleted stays, and the refilled list shows it.
void DeleteWithSidecars(const std::string& recording)
{
    std::vector<std::filesystem::path> files{recording};
    for (const std::string_view extension : {korvi::telemetry::kGsfExtension, korvi::telemetry::kGpsExtension}) {
        if (const auto sidecar = korvi::telemetry::FindSidecar(recording, extension))
            files.push_back(*sidecar);
    }
    for (const auto& file : files)
        ::unlink(file.c_str());
}

// What copying a recording takes: the recording and each of its sidecars that exists, under the
// list's name for it. The recording keeps its path's own extension, in its own letter case.
void AddCopies(const std::string& recording, const QString& listName, const std::filesystem::path& folder,
               std::vector<korvi::catalogue::CopyItem>& items)
{
    const std::string base = korvi::catalogue::PathBytes(listName.left(std::max<qsizetype>(0, listName.size() - 4)));
    const std::string extension = recording.size() >= 4 ? recording.substr(recording.size() - 4) : std::string();
    std::error_code error;
    if (std::filesystem::is_regular_file(recording, error))
        items.push_back({recording, folder / (base + extension)});
    for (const std::string_view sidecarExtension : {korvi::telemetry::kGsfExtension, korvi::telemetry::kGpsExtension}) {
        if (const auto sidecar = korvi::telemetry::FindSidecar(recording, sidecarExtension))
            items.push_back({*sidecar, folder / (base + "." + std::string(sidecarExtension))});
    }
}

void SelectOnlyRow(CConfigListCtrl& list, int row)
{
    list.ClearSelection();
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

}  // namespace

void CKorviPlayerDlg::MapFileCommands()
{
    MapCommand(IDC_SAVE, &CKorviPlayerDlg::OnSave);
    MapCommand(IDC_DELETE, &CKorviPlayerDlg::OnDelete);
}

void CKorviPlayerDlg::OnSave()
{
    const int count = m_listRecordings.GetItemCount();
    int first = 0;
    while (first < count && !IsRowChecked(m_listRecordings, first))
        ++first;
    if (first == count || RowPath(first).empty())
        return;
    const QString folder = korvi::ui::Modal().ChooseFolder(this, LoadLangString(IDS_SAVE), m_strLastCopyFolder);
    if (folder.isEmpty())
        return;
    m_strLastCopyFolder = folder;

    std::vector<korvi::catalogue::CopyItem> items;
    const std::filesystem::path destination = korvi::catalogue::PathBytes(folder);
    for (int row = first; row < count; ++row) {
        if (IsRowChecked(m_listRecordings, row))
            AddCopies(RowPath(row), m_listRecordings.GetItemText(row, 0), destination, items);
    }

    // Every question is asked before the first byte moves, so the copy then runs unattended.
    const CCopyProgressDlg::Texts& texts = CCopyProgressDlg::TextsFor(GetLanguage());
    std::vector<korvi::catalogue::CopyItem> confirmed;
    for (const auto& item : items) {
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(item.destination, error))) {
            confirmed.push_back(item);
            continue;
        }
        if (std::filesystem::equivalent(item.source, item.destination, error))
            continue;  // a file is already itself
        const QString name = korvi::catalogue::PathText(item.destination.filename().string());
        const int answer = AfxMessageBox(QString::fromUtf8(texts.replace).arg(name), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return;
        if (answer != IDNO)
            confirmed.push_back(item);
    }
    if (confirmed.empty())
        return;

    korvi::catalogue::CopyBatch batch(std::move(confirmed));
    CCopyProgressDlg progress(batch, this);
    progress.DoModal();
    // Each file that failed, once, after the copy: the user is not held up while it runs.
    const auto failures = batch.Failures();
    if (failures.empty())
        return;
    QString report = QString::fromUtf8(texts.notCopied);
    for (const auto& failure : failures)
        report += QLatin1Char('\n') + korvi::catalogue::PathText(failure.error);
    AfxMessageBox(report, MB_OK | MB_ICONERROR);
}

void CKorviPlayerDlg::OnDelete()
{
    const int count = m_listRecordings.GetItemCount();
    if (count == 0)
        return;
    int checked = 0;
    int first = -1;
    bool currentChecked = false;
    for (int row = 0; row < count; ++row) {
        if (!IsRowChecked(m_listRecordings, row))
            continue;
        ++checked;
        if (first < 0)
            first = row;
        if (row == m_nCurrentRow)
            currentChecked = true;
    }
    if (checked == 0)
        return;
    if (checked == 1 && currentChecked) {
        AfxMessageBox(LoadLangString(IDS_PLAYING_NOT_DELETED), MB_OK);
        return;
    }
    QString question = LoadLangString(IDS_DELETE_SELECTED);
    if (currentChecked)
        question = LoadLangString(IDS_PLAYING_NOT_DELETED) + QLatin1Char('\n') + question;
    if (AfxMessageBox(question, MB_OKCANCEL) != IDOK)
        return;

    CWaitCursor wait;
    const std::string playing = RowPath(m_nCurrentRow);
    for (int row = 0; row < count; ++row) {
        if (row != m_nCurrentRow && IsRowChecked(m_listRecordings, row))
            DeleteWithSidecars(RowPath(row));
    }
    if (const int kind = CheckedKind()) {
        FillRecordingList(kind, IsChecked(IDC_CALENDAR));
        // Rows above the open recording may be gone: its row is found again, so that the list
        // still marks it and Next plays the recording after it.
        if (m_nCurrentRow >= 0) {
            m_nCurrentRow = -1;
            for (int row = 0; row < m_listRecordings.GetItemCount() && m_nCurrentRow < 0; ++row) {
                if (RowPath(row) == playing)
                    m_nCurrentRow = row;
            }
        }
    }

    const int rows = m_listRecordings.GetItemCount();
    if (rows == 0)
        return;
    const int selected = std::min(first - 1, rows - 1);
    if (selected < 0)
        return;
    SelectOnlyRow(m_listRecordings, selected);
    if (m_fileListPanel.IsWindow() && selected < m_fileListPanel.m_listFiles.GetItemCount())
        SelectOnlyRow(m_fileListPanel.m_listFiles, selected);
}
