/*
 * Drives a RecordingRepairJob from a timer: OnInitDialog sets the texts and arms the poll, and
 * each tick starts the job, then shows the recording's name and stage text from the job's
 * CurrentStage and Progress. The tick that finds the job finished ends the dialog, with IDOK only
 * when the report says Repaired. Cancel only asks the job to stop and leaves the ending to that
 * tick.
 */
#include "app/repair_progress_dlg.h"

#include "catalogue/path_text.h"
#include "platform/ui/app_language.h"
#include "platform/ui/string_table.h"

namespace {

// String table ids, each loaded in the dialog's language.
constexpr UINT IDS_CANCEL = 457;
constexpr UINT IDS_REPAIR_TITLE = 940;
constexpr UINT IDS_REPAIRING = 941;
constexpr UINT IDS_STAGE_READING = 942;
constexpr UINT IDS_STAGE_SCANNING = 943;
constexpr UINT IDS_STAGE_WRITING = 944;
constexpr UINT IDS_STAGE_CHECKING = 945;
constexpr UINT IDS_STAGE_SIDECARS = 946;

}  // namespace

CRepairProgressDlg::CRepairProgressDlg(korvi::app::RecordingRepairJob& job, CWnd* parent)
    : CDialog(IDD, parent), m_job(job)
{
}

BOOL CRepairProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(korvi::ui::LoadResourceString(IDS_REPAIR_TITLE, GetLanguage()));
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->SetWindowText(korvi::ui::LoadResourceString(IDS_CANCEL, GetLanguage()));
    ShowProgress();
    // The job starts from the loop, with the dialog on screen.
    SetTimer(kPollTimer, kPollMs);
    return TRUE;
}

void CRepairProgressDlg::OnTimer(UINT_PTR id)
{
    if (id != kPollTimer)
        return CDialog::OnTimer(id);
    // Only the first tick starts the job; Start ignores the later calls.
    m_job.Start();
    ShowProgress();
    if (m_job.Finished()) {
        KillTimer(kPollTimer);
        // Failed and Stopped both end with IDCANCEL; the caller tells them apart by the job's
        // report.
        EndDialog(m_job.Report().outcome == korvi::repair::RepairOutcome::Repaired ? IDOK : IDCANCEL);
    }
}

void CRepairProgressDlg::OnCancel()
{
    // The dialog ends when the job has cleaned up, at the next poll.
    m_job.Stop();
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->EnableWindow(FALSE);
    // SetTimer with the same id replaces the running timer, so the poll goes on at the same pace;
    // an ended dialog sets none.
    if (!HasEnded())
        SetTimer(kPollTimer, kPollMs);
}

void CRepairProgressDlg::ShowProgress()
{
    const LANGID language = GetLanguage();
    const QString name = korvi::catalogue::PathText(m_job.Recording().filename().string());
    if (CWnd* recording = GetDlgItem(IDC_RECORDING))
        recording->SetWindowText(korvi::ui::LoadResourceString(IDS_REPAIRING, language).arg(name));

    using korvi::repair::RepairPhase;
    const korvi::repair::RepairProgress progress = m_job.Progress();
    UINT stage = IDS_STAGE_READING;
    // Every stage after the repair, Done included, shows the sidecar text until the dialog ends.
    if (m_job.CurrentStage() != korvi::app::RecordingRepairJob::Stage::Repairing) {
        stage = IDS_STAGE_SIDECARS;
    } else {
        switch (progress.phase) {
        case RepairPhase::Reading: stage = IDS_STAGE_READING; break;
        case RepairPhase::Scanning: stage = IDS_STAGE_SCANNING; break;
        case RepairPhase::Writing: stage = IDS_STAGE_WRITING; break;
        case RepairPhase::Checking: stage = IDS_STAGE_CHECKING; break;
        }
    }
    QString text = korvi::ui::LoadResourceString(stage, language);
    // Only the walks have a measure; the other stages show none.
    if (text.contains(QLatin1String("%1"))) {
        // Integer percent: 30 done of 120 gives 25; a zero total gives 0 instead of dividing by
        // zero.
        const int percent = progress.total ? static_cast<int>(progress.done * 100 / progress.total) : 0;
        text = text.arg(percent);
    }
    if (CWnd* label = GetDlgItem(IDC_STAGE))
        label->SetWindowText(text);
}
