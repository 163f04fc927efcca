/*
 * Asks for a camera model. The title and labels come from a table keyed by the program's language,
 * and the drop-down offers "KX1" and "KX2"; on OK the chosen text is left in m_strModel.
 */
#include "catalogue/select_model_dlg.h"

#include "platform/ui/app_language.h"

namespace {

// One row per language; its texts are UTF-8 literals that are turned into QString with fromUtf8.
struct ModelTexts {
    LANGID language;
    const char* title;
    const char* prompt;
    const char* nameLabel;
};

// The first row is the fallback for a language without a row.
constexpr ModelTexts kTexts[] = {
    {1033, "Select a Device", "Select a device.", "Device name:"},
    {1041, "機器の選択", "機器を選択してください。", "機器名:"},
    {1042, "기기 선택", "기기를 선택하세요.", "기기 이름:"},
    {1049, "Выбор устройства", "Выберите устройство.", "Имя устройства:"},
};

const ModelTexts& TextsFor(LANGID language)
{
    // A linear search; the reference returned points into the constant table, so it stays valid
    // after the call.
    for (const auto& texts : kTexts) {
        if (texts.language == language)
            return texts;
    }
    return kTexts[0];
}

}  // namespace

CSelectModelDlg::CSelectModelDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CSelectModelDlg::DoDataExchange() { m_comboModel.SubclassDlgItem(IDC_MODEL_BOX, this); }

BOOL CSelectModelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const ModelTexts& texts = TextsFor(GetLanguage());
    SetWindowText(QString::fromUtf8(texts.title));
    if (CWnd* prompt = GetDlgItem(IDC_PROMPT))
        prompt->SetWindowText(QString::fromUtf8(texts.prompt));
    if (CWnd* label = GetDlgItem(IDC_NAME_LABEL))
        label->SetWindowText(QString::fromUtf8(texts.nameLabel));

    m_comboModel.ResetContent();
    m_comboModel.AddString("KX1");
    m_comboModel.AddString("KX2");
    // Index 1 is "KX2", the second string added. The list is cleared first, so the entries are
    // never added twice.
    m_comboModel.SetCurSel(1);
    return TRUE;
}

void CSelectModelDlg::OnOK()
{
    const int selected = m_comboModel.GetCurSel();
    // With no selection, OK is ignored and the dialog stays open.
    if (selected < 0)
        return;  // a drop-down list keeps a selection once it has one; nothing to confirm
    m_comboModel.GetLBText(selected, m_strModel);
    CDialog::OnOK();
}
