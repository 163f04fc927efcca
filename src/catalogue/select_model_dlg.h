// CSelectModelDlg (dialog 426): asks which camera model a card without settings files belongs to.
// Texts in the program's language; "KX2" is preselected.
#pragma once
#include "platform/ui/ccombobox.h"
#include "platform/ui/cdialog.h"

#include <QString>

class CSelectModelDlg : public CDialog {
public:
    static constexpr UINT IDD = 426;
    static constexpr UINT IDC_NAME_LABEL = 1103;
    static constexpr UINT IDC_PROMPT = 1104;
    static constexpr UINT IDC_MODEL_BOX = 1105;

    explicit CSelectModelDlg(CWnd* parent = nullptr);

    // After IDOK: "KX1" or "KX2".
    QString m_strModel;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange() override;
    void OnOK() override;

private:
    CComboBox m_comboModel;
};
