// The two confirmations before a card is formatted. CAlertFormatDlg (dialog 425) names the card
// and warns; CFormatCardDlg (dialog 427) is the format's own step, where the shell's format dialog
// was: it names the device, the new label and the file system, starts the format only on Start
// and shows that the format runs until it ended. UI thread only; both run through the modal host.
#pragma once
#include "platform/ui/cdialog.h"

#include <QString>
#include <functional>

class CAlertFormatDlg : public CDialog {
public:
    static constexpr UINT IDD = 425;
    static constexpr UINT IDC_MESSAGE = 1346;

    explicit CAlertFormatDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    QString m_strMessage;

protected:
    BOOL OnInitDialog() override;
};

class CFormatCardDlg : public CDialog {
public:
    static constexpr UINT IDD = 427;
    static constexpr UINT IDC_MESSAGE = 1350;
    static constexpr UINT IDC_START = 1351;

    // `format` runs when the user presses Start, with the dialog showing that the card is being
    // formatted; the dialog then ends with IDOK. Cancel (or closing) before Start ends it with
    // IDCANCEL and nothing runs.
    CFormatCardDlg(QString description, std::function<void()> format, CWnd* parent = nullptr);

    // The texts of the step in the language.
    static QString Text(const char* key);

protected:
    BOOL OnInitDialog() override;
    void OnStart();
    void OnOK() override {}  // only Start starts
    void OnCancel() override;

private:
    QString m_description;
    std::function<void()> m_format;
    bool m_running = false;
};
