// A recording cut by a power loss, met when it fails to play: the offer to repair a copy beside it,
// the repair under its progress dialog, and the copy listed and played. The original is only read.
#include "app/korvi_player_dlg.h"

#include "app/app_log.h"
#include "app/recording_repair_job.h"
#include "app/repair_progress_dlg.h"
#include "catalogue/path_text.h"
#include "platform/ui/modal_host.h"
#include "playback/transport_values.h"

#include <filesystem>

using namespace korvi::app;
namespace fs = std::filesystem;

namespace {

constexpr UINT IDS_REPAIR_OFFER = 939;
constexpr UINT IDS_REPAIRED = 947;
constexpr UINT IDS_NOTHING_RECOVERED = 948;
constexpr UINT IDS_NO_FITTING_REFERENCE = 949;
constexpr UINT IDS_COPY_NOT_WRITTEN = 950;
constexpr UINT IDS_READ_ONLY = 951;
constexpr UINT IDS_TOO_MANY_COPIES = 952;

UINT FailureText(korvi::repair::RepairFailure failure)
{
    switch (failure) {
    case korvi::repair::RepairFailure::NoFittingReference: return IDS_NO_FITTING_REFERENCE;
    case korvi::repair::RepairFailure::OutputUnwritable: return IDS_COPY_NOT_WRITTEN;
    case korvi::repair::RepairFailure::None:
    case korvi::repair::RepairFailure::NothingToRecover: break;
    }
    return IDS_NOTHING_RECOVERED;
}

}  // namespace

bool CKorviPlayerDlg::OfferRepair(const std::string& path)
{
    // A copy that cannot be written is not offered: the user learns why at once.
    if (!FolderIsWritable(path)) {
        AfxMessageBox(LoadLangString(IDS_READ_ONLY), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (AfxMessageBox(LoadLangString(IDS_REPAIR_OFFER), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    const std::optional<fs::path> copy = RepairedCopyName(path);
    if (!copy) {
        AfxMessageBox(LoadLangString(IDS_TOO_MANY_COPIES), MB_OK | MB_ICONWARNING);
        return false;
    }

    RecordingRepairJob job(path, *copy);
    CRepairProgressDlg progress(job, this);
    progress.DoModal();
    if (!job.Finished()) {
        // Ended from outside before the job did (or before it began): nothing half-made is kept.
        job.Stop();
        job.Start();
        job.Wait();
    }
    const korvi::repair::RepairReport& report = job.Report();
    const QString copyText = korvi::catalogue::PathText(copy->string());
    if (report.outcome == korvi::repair::RepairOutcome::Stopped) {
        qCInfo(lcApp) << "the repair into" << copyText << "was cancelled";
        return false;
    }
    if (report.outcome != korvi::repair::RepairOutcome::Repaired) {
        qCWarning(lcApp) << "cannot repair" << korvi::catalogue::PathText(path) << ":"
                         << QString::fromStdString(report.reason);
        AfxMessageBox(LoadLangString(FailureText(report.failure)), MB_OK | MB_ICONERROR);
        return false;
    }
    qCInfo(lcApp) << "repaired into" << copyText << "with" << QString::fromStdString(report.reference) << ":"
                  << report.videoSeconds << "s of video";

    // The list is read again from the folder, which now holds the copy beside the original.
    int row = -1;
    if (const int kind = CheckedKind(); kind && !m_strRootPath.isEmpty()) {
        FillRecordingList(kind, IsChecked(IDC_CALENDAR));
        m_nCurrentRow = -1;
        std::error_code error;
        for (int r = 0; r < m_listRecordings.GetItemCount() && row < 0; ++r) {
            const fs::path listed = RowPath(r);
            if (listed.filename() == copy->filename() && fs::equivalent(listed, *copy, error))
                row = r;
        }
    }
    // The name where the list shows the copy, else the whole path, so that it can be found.
    const QString name = row >= 0 ? korvi::catalogue::PathText(copy->filename().string()) : copyText;
    const auto playsMs = static_cast<std::int64_t>(report.videoSeconds * 1000);
    AfxMessageBox(LoadLangString(IDS_REPAIRED).arg(name, korvi::playback::TimeText(playsMs)),
                  MB_OK | MB_ICONINFORMATION);
    if (row < 0)
        return true;
    PlayRow(row);
    return true;
}
