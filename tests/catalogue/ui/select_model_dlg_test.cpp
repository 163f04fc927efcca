/*
 * These tests drive the model chooser through scripted dialogs. Titles and labels follow the
 * program's language, and a language without its own texts gets the English ones. The box lists
 * KX1 and KX2 with KX2 preselected. OK copies the chosen entry into m_strModel, and closing the
 * window cancels and leaves it empty.
 */
#include "catalogue/select_model_dlg.h"
#include "chooser_fixture.h"

using korvi::test::ChooserTest;
using korvi::test::Entries;
using korvi::test::Press;
using korvi::test::Selection;
using korvi::test::TextOf;

namespace {

using ModelChooserTest = ChooserTest;

}  // namespace

// 1031 has no texts of its own, so its case expects the English ones.
TEST_F(ModelChooserTest, SpeaksTheProgramsLanguageAndPreselectsKX2)
{
    struct Case {
        LANGID language;
        QString title, prompt, nameLabel;
    };
    const Case cases[] = {
        {1033, "Select a Device", "Select a device.", "Device name:"},
        {1041, "機器の選択", "機器を選択してください。", "機器名:"},
        {1042, "기기 선택", "기기를 선택하세요.", "기기 이름:"},
        {1049, "Выбор устройства", "Выберите устройство.", "Имя устройства:"},
        {1031, "Select a Device", "Select a device.", "Device name:"},  // no German texts: English
    };
    for (const auto& c : cases) {
        services.language.Set(c.language);
        CSelectModelDlg dialog;
        services.modal.OnDialog(CSelectModelDlg::IDD, [&](CDialog& shown) {
            EXPECT_EQ(shown.GetWindowText(), c.title);
            EXPECT_EQ(TextOf(shown, CSelectModelDlg::IDC_PROMPT), c.prompt);
            EXPECT_EQ(TextOf(shown, CSelectModelDlg::IDC_NAME_LABEL), c.nameLabel);
            CWnd* box = shown.GetDlgItem(CSelectModelDlg::IDC_MODEL_BOX);
            EXPECT_EQ(Entries(box), QStringList({"KX1", "KX2"}));
            // Index 1 is KX2, the second entry.
            EXPECT_EQ(Selection(box), 1);
            Press(shown, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.language;
        // KX2 was only preselected and never picked, so the default alone reaches m_strModel.
        EXPECT_EQ(dialog.m_strModel, "KX2") << c.language;
    }
}

TEST_F(ModelChooserTest, OkGivesTheChosenModelAndClosingCancels)
{
    struct Case {
        int pick;
        bool close;
        int result;
        QString model;
    };
    const Case cases[] = {
        {0, false, IDOK, "KX1"},
        {1, false, IDOK, "KX2"},
        {0, true, IDCANCEL, ""},
    };
    for (const auto& c : cases) {
        CSelectModelDlg dialog;
        services.modal.OnDialog(CSelectModelDlg::IDD, [&](CDialog& shown) {
            auto* box = dynamic_cast<CComboBox*>(shown.GetDlgItem(CSelectModelDlg::IDC_MODEL_BOX));
            ASSERT_NE(box, nullptr);
            // The entry is set directly; only OK copies its text, so the close case expects an
            // empty model even with KX1 selected.
            box->SetCurSel(c.pick);
            if (c.close)
                shown.SendMessage(WM_CLOSE);
            else
                Press(shown, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), c.result) << c.pick;
        EXPECT_EQ(dialog.m_strModel, c.model) << c.pick;
    }
}
