/*
 * Fills the decoder prompt with the title, message, caution and button texts loaded from the
 * string table by id. The message is drawn dark grey and the caution orange, both at a 15 pixel
 * font height. Labels and buttons are bound in DoDataExchange before OnInitDialog sets them up.
 */
#include "app/ffdshow_alert_dlg.h"

#include "platform/ui/app_language.h"

namespace {

constexpr UINT IDS_DECODER_MESSAGE = 424;
constexpr UINT IDS_DECODER_CAUTION = 425;
constexpr UINT IDS_DECODER_TITLE = 452;
constexpr UINT IDS_DECODER_LINK = 456;
constexpr UINT IDS_CANCEL = 457;
constexpr int kTextHeight = 15;

}  // namespace

void CFfdshowAlertDlg::DoDataExchange()
{
    m_staticMessage.SubclassDlgItem(IDC_MESSAGE, this);
    m_staticCaution.SubclassDlgItem(IDC_CAUTION, this);
}

BOOL CFfdshowAlertDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(LoadLangString(IDS_DECODER_TITLE));
    m_staticMessage.SetFontHeight(kTextHeight);
    m_staticMessage.m_crText = RGB(0x40, 0x40, 0x40);
    m_staticMessage.SetWindowText(LoadLangString(IDS_DECODER_MESSAGE));
    m_staticCaution.SetFontHeight(kTextHeight);
    m_staticCaution.m_crText = RGB(0xFF, 0x80, 0x00);
    m_staticCaution.SetWindowText(LoadLangString(IDS_DECODER_CAUTION));
    // The OK button carries the link text; each button is relabelled only if it exists.
    if (CWnd* link = GetDlgItem(IDOK))
        link->SetWindowText(LoadLangString(IDS_DECODER_LINK));
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->SetWindowText(LoadLangString(IDS_CANCEL));
    return TRUE;
}
