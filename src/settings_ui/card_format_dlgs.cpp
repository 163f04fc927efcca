/*
 * Builds the two dialogs shown before a card is formatted. CAlertFormatDlg takes its title from a
 * language string and shows the message the caller set. CFormatCardDlg takes its texts from a
 * four-language table, runs the caller's format callback when Start is pressed, with both buttons
 * disabled, and then closes with IDOK. While the callback runs, Cancel and Enter are ignored, so
 * the dialog can only end after the format returns.
 */
#include "settings_ui/card_format_dlgs.h"

#include "platform/ui/app_language.h"
#include "settings_ui/settings_texts.h"

#include <QApplication>

namespace {

constexpr UINT IDS_CONFIRM_FORMAT = 438;

constexpr korvi::settings_ui::KeyText kTexts[] = {
    {"title", "Format Memory Card", "メモリーカードのフォーマット", "메모리 카드 포맷", "Форматирование карты памяти"},
    {"start", "Start", "開始", "시작", "Начать"},
    {"close", "Close", "閉じる", "닫기", "Закрыть"},
    {"formatting", "Formatting the memory card... Do not remove the card.",
     "メモリーカードをフォーマットしています... カードを取り出さないでください。",
     "메모리 카드를 포맷하는 중입니다... 카드를 빼지 마십시오.",
     "Идёт форматирование карты памяти... Не извлекайте карту."},
};

}  // namespace

BOOL CAlertFormatDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(LoadLangString(IDS_CONFIRM_FORMAT));
    if (!m_strMessage.isEmpty())
        if (CWnd* label = GetDlgItem(IDC_MESSAGE))
            label->SetWindowText(m_strMessage);
    return TRUE;
}

CFormatCardDlg::CFormatCardDlg(QString description, std::function<void()> format, CWnd* parent)
    : CDialog(IDD, parent), m_description(std::move(description)), m_format(std::move(format))
{
    MapCommand(IDC_START, &CFormatCardDlg::OnStart);
}

// Looks up the key in kTexts for the program's current language.
QString CFormatCardDlg::Text(const char* key) { return korvi::settings_ui::LookupKeyText(kTexts, key, GetLanguage()); }

BOOL CFormatCardDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(Text("title"));
    GetDlgItem(IDC_MESSAGE)->SetWindowText(m_description);
    GetDlgItem(IDC_START)->SetWindowText(Text("start"));
    GetDlgItem(IDCANCEL)->SetWindowText(Text("close"));
    return TRUE;
}

void CFormatCardDlg::OnStart()
{
    // m_running blocks a second Start that arrives through processEvents while the format runs;
    // HasEnded ignores Start once the dialog is ending.
    if (m_running || HasEnded())
        return;
    m_running = true;
    GetDlgItem(IDC_START)->EnableWindow(FALSE);
    GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
    GetDlgItem(IDC_MESSAGE)->SetWindowText(m_description + QStringLiteral("\n\n") + Text("formatting"));
    // Lets the "formatting" text and the disabled buttons show before the callback holds the UI
    // thread. Clicks handled here reach OnStart or OnCancel, which the flags ignore.
    QApplication::processEvents();
    if (m_format)
        m_format();
    m_running = false;
    EndDialog(IDOK);
}

void CFormatCardDlg::OnCancel()
{
    // A format that started runs to its end: stopping it half-way would leave no file system.
    if (!m_running)
        CDialog::OnCancel();
}
