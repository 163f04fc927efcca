// CSelectMonthDlg (dialog 316): the day of the date filter, on a month calendar that opens on
// today. The day last selected is kept as the local midnight that starts it.
#pragma once
#include "platform/ui/cdialog.h"
#include "platform/ui/month_cal_ctrl.h"

#include <cstdint>

class CSelectMonthDlg : public CDialog {
public:
    static constexpr UINT IDD = 316;
    static constexpr UINT IDC_CALENDAR = 1094;

    explicit CSelectMonthDlg(CWnd* parent = nullptr);

    // The selected day, seconds since 1970; read when the dialog opens and on every selection.
    std::int64_t m_day = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange() override;

private:
    void OnSelChange(NMHDR* header, LRESULT* result);
    void ReadSelectedDay();

    CMonthCalCtrl m_calendar;
};
