/*
 * Fills a drop-down with the removable volumes the monitor reports and, on OK, hands back the
 * chosen entry's text and its mount root. roots_ is filled in step with the entries, so an entry's
 * index finds its root.
 */
#include "catalogue/select_drive_dlg.h"

#include "platform/shell/volume_monitor.h"
#include "platform/ui/app_language.h"

CSelectDriveDlg::CSelectDriveDlg(const korvi::shell::VolumeMonitor* volumes, CWnd* parent)
    : CDialog(IDD, parent), volumes_(volumes)
{
}

void CSelectDriveDlg::DoDataExchange() { m_comboDrive.SubclassDlgItem(IDC_DRIVE_BOX, this); }

BOOL CSelectDriveDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(LoadLangString(426));
    if (CWnd* label = GetDlgItem(IDC_DRIVE_LABEL))
        label->SetWindowText(LoadLangString(427));
    if (CWnd* prompt = GetDlgItem(IDC_PROMPT))
        prompt->SetWindowText(LoadLangString(428));

    // Both are cleared, so a dialog opened again lists only the volumes present now.
    roots_.clear();
    m_comboDrive.ResetContent();
    if (volumes_) {
        for (const auto& volume : volumes_->Volumes()) {
            if (!volume.removable)
                continue;
            const QString root = QString::fromStdString(volume.root);
            // A volume without a label is shown with language string 429.
            const QString label = volume.label.empty() ? LoadLangString(429) : QString::fromStdString(volume.label);
            m_comboDrive.AddString(QString("%1[%2]").arg(root, label));
            roots_.push_back(root);
        }
    }
    if (m_comboDrive.GetCount() == 0) {
        // With no removable volume the dialog ends at once with IDCANCEL, and m_strDrive and
        // m_strRoot are left unchanged.
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_comboDrive.SetCurSel(0);
    return TRUE;
}

void CSelectDriveDlg::OnOK()
{
    const int selected = m_comboDrive.GetCurSel();
    if (selected < 0 || static_cast<size_t>(selected) >= roots_.size())
        return;  // a drop-down list keeps a selection once it has one; nothing to confirm
    m_comboDrive.GetLBText(selected, m_strDrive);
    m_strRoot = roots_[static_cast<size_t>(selected)];
    CDialog::OnOK();
}
