// CRepairProgressDlg: a cut recording's repair under way (dialog 601): the recording's name, the
// stage with how far it is, and Cancel. It starts the job once it is on screen and ends when the
// job has finished; the job's thread works meanwhile, so every window keeps painting. Cancel stops
// the job and waits for it, so no part of a copy outlives the dialog.
#pragma once
#include "app/recording_repair_job.h"
#include "platform/ui/cdialog.h"

class CRepairProgressDlg : public CDialog {
public:
    static constexpr UINT IDD = 601;
    static constexpr UINT IDC_RECORDING = 1211;
    static constexpr UINT IDC_STAGE = 1212;
    static constexpr UINT_PTR kPollTimer = 1;
    static constexpr UINT kPollMs = 100;

    CRepairProgressDlg(korvi::app::RecordingRepairJob& job, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id) override;
    void OnCancel() override;
    void OnOK() override {}  // Enter does not end a repair

private:
    void ShowProgress();

    korvi::app::RecordingRepairJob& m_job;
};
