/*
 * Tests CDialog over a modal host. ScriptedApp gives CWinAppEx a ScriptedModalHost, so DoModal
 * runs a registered callback and message boxes take queued answers instead of waiting for a user.
 * Template 9001 supplies the size, title and controls. OnInitDialog and DoDataExchange run before
 * the callback, and the host records each dialog ID and each box. Modeless dialogs end on Enter,
 * Escape or close.
 */
#include "platform/ui/cdialog.h"
#include "platform/ui/cwinappex.h"
#include "platform/ui/modal_host.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QWidget>

namespace {

// An empty subclass, so that GetDlgItem returning the member shows the template's control was
// replaced by the program's object.
class BoundControl : public CWnd {};

class TestDialog : public CDialog {
public:
    TestDialog() : CDialog(9001) {}
    int initCalls = 0;
    BoundControl first;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        ++initCalls;
        return TRUE;
    }
    // Subclassing control 1001 makes the member first stand for it.
    void DoDataExchange() override { first.SubclassDlgItem(1001, this); }
};

struct ScriptedApp {
    korvi::ui::ScriptedModalHost host;
    // Members are built in order, so the host exists before the app takes its address and outlives
    // it.
    CWinAppEx app{{&host}};
};

}  // namespace

TEST(CDialog, ModalDialogIsBuiltFromItsTemplateAndAnsweredByTheScript)
{
    ScriptedApp env;
    TestDialog dialog;
    // The callback runs while the dialog is shown, after OnInitDialog and the data exchange.
    env.host.OnDialog(9001, [&](CDialog& shown) {
        EXPECT_EQ(&shown, &dialog);
        EXPECT_EQ(dialog.initCalls, 1);
        CRect r;
        dialog.GetClientRect(&r);
        EXPECT_EQ(r, CRect(0, 0, 300, 200));
        EXPECT_EQ(dialog.GetWindowText(), "Test dialog");
        // The template's control is now the program's own object.
        EXPECT_EQ(dialog.GetDlgItem(1001), &dialog.first);
        EXPECT_EQ(dialog.first.GetWindowText(), "first");
        ASSERT_NE(dialog.GetDlgItem(1002), nullptr);
        EXPECT_FALSE(dialog.GetDlgItem(1002)->IsWindowEnabled());
        // The IDCANCEL queued below answers this box.
        EXPECT_EQ(dialog.MessageBox("Save settings?", "", MB_OKCANCEL), IDCANCEL);
        // IDOK sent as a command ends the modal run with IDOK as its result.
        shown.SendMessage(WM_COMMAND, IDOK, 0);
    });
    env.host.QueueAnswer(IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(env.host.Boxes().size(), 1u);
    EXPECT_EQ(env.host.Boxes()[0].text, "Save settings?");
    EXPECT_EQ(env.host.Boxes()[0].type, MB_OKCANCEL);
    EXPECT_EQ(env.host.Dialogs(), std::vector<UINT>{9001});
    EXPECT_FALSE(dialog.IsWindow());
}

TEST(CDialog, UnansweredDialogEndsAsCancelAndMissingTemplateFails)
{
    ScriptedApp env;
    TestDialog dialog;
    // With no callback registered for the template, the modal run ends as IDCANCEL.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    CDialog missing(4242);
    // A template ID with no template fails DoModal with -1.
    EXPECT_EQ(missing.DoModal(), -1);
    // No answer is queued, so the box gets IDOK and is still recorded.
    EXPECT_EQ(AfxMessageBox("Can't play a file."), IDOK);
    EXPECT_EQ(env.host.Boxes().back().text, "Can't play a file.");
}

TEST(CDialog, EnterEscapeAndCloseEndAModelessDialog)
{
    struct Case {
        const char* what;
        std::function<void(CDialog&)> act;
        int expected;
    };
    const Case cases[] = {
        {"Enter", [](CDialog& d) { QTest::keyClick(d.Widget(), Qt::Key_Return); }, IDOK},
        {"Escape", [](CDialog& d) { QTest::keyClick(d.Widget(), Qt::Key_Escape); }, IDCANCEL},
        {"close", [](CDialog& d) { d.Widget()->close(); }, IDCANCEL},
        {"Escape in a child",
         [](CDialog& d) {
             // The child gets a focus policy so it can take the key. Escape pressed in the child
             // still ends the dialog.
             d.GetDlgItem(1001)->Widget()->setFocusPolicy(Qt::StrongFocus);
             QTest::keyClick(d.GetDlgItem(1001)->Widget(), Qt::Key_Escape);
         },
         IDCANCEL},
    };
    for (const auto& c : cases) {
        TestDialog dialog;
        ASSERT_TRUE(dialog.Create(9001));
        dialog.ShowWindow(SW_SHOW);
        c.act(dialog);
        EXPECT_TRUE(dialog.HasEnded()) << c.what;
        EXPECT_EQ(dialog.Result(), c.expected) << c.what;
        EXPECT_FALSE(dialog.IsWindowVisible()) << c.what;
    }
}
