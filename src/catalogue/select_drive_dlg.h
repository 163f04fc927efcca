// CSelectDriveDlg (dialog 130): asks which removable drive holds the memory card. One entry per
// removable drive in root order, "root[label]"; closes itself with IDCANCEL when there is none.
#pragma once
#include "platform/ui/ccombobox.h"
#include "platform/ui/cdialog.h"

#include <QString>
#include <vector>

namespace korvi::shell {
class VolumeMonitor;
}

class CSelectDriveDlg : public CDialog {
public:
    static constexpr UINT IDD = 130;
    static constexpr UINT IDC_DRIVE_BOX = 1024;
    static constexpr UINT IDC_DRIVE_LABEL = 1095;
    static constexpr UINT IDC_PROMPT = 1096;

    // `volumes` is read when the dialog opens and may be null (no drive); the caller keeps it.
    explicit CSelectDriveDlg(const korvi::shell::VolumeMonitor* volumes, CWnd* parent = nullptr);

    // After IDOK: the chosen entry's text and the root of its drive (a mount point, ending in '/').
    QString m_strDrive;
    QString m_strRoot;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange() override;
    void OnOK() override;

private:
    const korvi::shell::VolumeMonitor* volumes_;
    CComboBox m_comboDrive;
    // The root of each entry, by entry index: a mount point may itself contain '[', so the root
    // is never parsed back out of the entry's text.
    std::vector<QString> roots_;
};
