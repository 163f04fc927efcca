// The platform controls named by dialog templates, driven by real mouse and key events: what
// they report to their parent and what their messages answer.
#include "platform/ui/cbutton.h"
#include "platform/ui/ccombobox.h"
#include "platform/ui/cdialog.h"
#include "platform/ui/cedit.h"
#include "platform/ui/cmfclistctrl.h"
#include "platform/ui/csliderctrl.h"
#include "platform/ui/cstatic.h"
#include "platform/ui/ctooltipctrl.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <vector>

namespace {

// A dialog from template 9002 that records the notifications of its controls.
class ControlsDialog : public CDialog {
public:
    // Template 9002 lays out the controls that the tests below look up by ID.
    ControlsDialog() : CDialog(9002) {}
    struct Note {
        UINT id;
        UINT code;
    };
    // Each WM_COMMAND, as the control ID and the notification code.
    std::vector<Note> commands;
    // Each WM_NOTIFY header, as the sending ID and the code.
    std::vector<Note> notifies;
    // Full copies of click and double-click notifications, so they can be checked after the call
    // returns.
    std::vector<NMITEMACTIVATE> activations;
    // Each horizontal scroll, as the trackbar code and the position.
    std::vector<std::pair<UINT, int>> scrolls;

    // Counts the notes that match both ID and code. Each comparison adds 0 or 1.
    int Count(const std::vector<Note>& notes, UINT id, UINT code) const
    {
        int n = 0;
        for (const Note& note : notes)
            n += note.id == id && note.code == code;
        return n;
    }
    template <typename T>
    T* Item(UINT id)
    {
        // dynamic_cast gives null when the control is of another class, so a non-null result shows
        // the template made that class.
        return dynamic_cast<T*>(GetDlgItem(id));
    }

protected:
    BOOL OnCommand(WPARAM w, LPARAM l) override
    {
        // The low word of wParam is the control ID and the high word is the code. The base handler
        // still runs, so default handling goes on.
        commands.push_back({LOWORD(w), HIWORD(w)});
        return CDialog::OnCommand(w, l);
    }
    BOOL OnNotify(WPARAM, LPARAM l, LRESULT*) override
    {
        // lParam points to an NMHDR header. For NM_CLICK and NM_DBLCLK it is the start of a whole
        // NMITEMACTIVATE, which is copied out.
        auto* header = reinterpret_cast<NMHDR*>(l);
        notifies.push_back({header->idFrom, header->code});
        if (header->code == NM_CLICK || header->code == NM_DBLCLK)
            activations.push_back(*reinterpret_cast<NMITEMACTIVATE*>(l));
        return TRUE;
    }
    void OnHScroll(UINT code, UINT pos, CWnd*) override { scrolls.emplace_back(code, static_cast<int>(pos)); }
};

// Creates, shows and activates the dialog, then waits for it to become active so that key and
// focus events reach its controls. The result of the wait is ignored, and pending events are
// processed.
struct OpenDialog {
    ControlsDialog dialog;
    OpenDialog()
    {
        EXPECT_TRUE(dialog.Create(9002));
        dialog.ShowWindow(SW_SHOW);
        dialog.Widget()->activateWindow();
        (void)QTest::qWaitForWindowActive(dialog.Widget(), 1000);
        QApplication::processEvents();
    }
};

}  // namespace

TEST(PlatformControls, TemplatesMakeEachControlClass)
{
    OpenDialog open;
    ControlsDialog& d = open.dialog;
    EXPECT_NE(d.Item<CButton>(2001), nullptr);
    EXPECT_NE(d.Item<CStatic>(2005), nullptr);
    EXPECT_NE(d.Item<CEdit>(2006), nullptr);
    EXPECT_NE(d.Item<CComboBox>(2008), nullptr);
    EXPECT_NE(d.Item<CSliderCtrl>(2009), nullptr);
    EXPECT_NE(d.Item<CMFCListCtrl>(2010), nullptr);
    EXPECT_EQ(d.Item<CButton>(2001)->GetButtonStyle(), BS_AUTORADIOBUTTON);
    EXPECT_FALSE(d.GetDlgItem(2003)->IsWindowVisible()) << "a control without \"visible\" stays hidden";
    EXPECT_EQ(d.Item<CEdit>(2007)->GetWindowText(), QStringLiteral("2026/12/12"));
}

TEST(PlatformControls, AutoRadioButtonsCheckOneOfTheirGroupAndClicksReachTheParent)
{
    OpenDialog open;
    ControlsDialog& d = open.dialog;
    auto* one = d.Item<CButton>(2001);
    auto* two = d.Item<CButton>(2002);
    auto* box = d.Item<CButton>(2004);
    // Radios 2001 to 2003 form one group. 2004 starts a group that runs through 2010, so walking
    // forward from 2004 reaches 2005 and walking back wraps to 2010.
    EXPECT_EQ(d.GetNextDlgGroupItem(one), two) << "the hidden radio is skipped";
    EXPECT_EQ(d.GetNextDlgGroupItem(two), one) << "the walk wraps inside the group";
    EXPECT_EQ(d.GetNextDlgGroupItem(box), d.GetDlgItem(2005)) << "a group runs to the next WS_GROUP control";
    EXPECT_EQ(d.GetNextDlgGroupItem(box, TRUE), d.GetDlgItem(2010)) << "and backwards it wraps to its end";
    QTest::mouseClick(one->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    // Clicking 2002 unchecks 2001, because auto radio buttons keep one checked in their group.
    QTest::mouseClick(two->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(one->GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(two->GetCheck(), BST_CHECKED);
    // The check box is in another group, so checking it leaves radio 2002 checked.
    QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(box->GetCheck(), BST_CHECKED);
    EXPECT_EQ(two->GetCheck(), BST_CHECKED);
    EXPECT_EQ(d.Count(d.commands, 2001, BN_CLICKED), 1);
    EXPECT_EQ(d.Count(d.commands, 2002, BN_CLICKED), 1);
    QTest::mouseClick(d.GetDlgItem(2005)->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(d.Count(d.commands, 2005, STN_CLICKED), 1);
}

TEST(PlatformControls, EditTypesWithinItsLimitAndReportsChangesAndFocus)
{
    OpenDialog open;
    ControlsDialog& d = open.dialog;
    auto* edit = d.Item<CEdit>(2006);
    // Of the eight keys only five fit the limit, and each character that is accepted reports one
    // EN_CHANGE.
    edit->SetLimitText(5);
    edit->SetFocus();
    QTest::keyClicks(edit->Widget(), QStringLiteral("abcdefgh"));
    EXPECT_EQ(edit->GetWindowText(), QStringLiteral("abcde"));
    EXPECT_EQ(d.Count(d.commands, 2006, EN_CHANGE), 5);
    // The end is exclusive: 1 to 3 selects the second and third characters.
    edit->SetSel(1, 3);
    int start = 0;
    int end = 0;
    edit->GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    edit->SetSel(5, 5);
    edit->GetSel(start, end);
    EXPECT_EQ(start, 5);
    // The low word of CharFromPos is a character index: 0 at the left edge and at least 4 near
    // x=119.
    EXPECT_EQ(LOWORD(static_cast<DWORD>(edit->CharFromPos(CPoint(0, 5)))), 0);
    EXPECT_GE(LOWORD(static_cast<DWORD>(edit->CharFromPos(CPoint(119, 5)))), 4);

    // The password character changes only what is shown. A null QChar turns it off again.
    edit->SetPasswordChar(QLatin1Char('*'));
    EXPECT_EQ(edit->GetPasswordChar(), QLatin1Char('*'));
    EXPECT_EQ(qobject_cast<QLineEdit*>(edit->Widget())->displayText(), QStringLiteral("*****"));
    edit->SetPasswordChar(QChar());
    EXPECT_EQ(qobject_cast<QLineEdit*>(edit->Widget())->displayText(), QStringLiteral("abcde"));

    auto* readOnly = d.Item<CEdit>(2007);
    // Moving the focus makes 2006 report EN_KILLFOCUS.
    readOnly->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(d.Count(d.commands, 2006, EN_KILLFOCUS), 1);
    // The read-only box ignores typing, but its selection can still be set.
    QTest::keyClicks(readOnly->Widget(), QStringLiteral("x"));
    EXPECT_EQ(readOnly->GetWindowText(), QStringLiteral("2026/12/12"));
    readOnly->SetSel(5, 7);
    readOnly->GetSel(start, end);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 7);
    // As the system's edit, a box keeps its selection when the focus leaves it.
    edit->SetFocus();
    QApplication::processEvents();
    readOnly->GetSel(start, end);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 7);
}

TEST(PlatformControls, ComboSelectsByKeyAndReportsItsList)
{
    OpenDialog open;
    ControlsDialog& d = open.dialog;
    auto* combo = d.Item<CComboBox>(2008);
    for (const char* item : {"KX1", "KX2"})
        combo->AddString(QString::fromLatin1(item));
    // AddString leaves nothing selected. SetCurSel returns the index and reports no command to the
    // parent.
    EXPECT_EQ(combo->GetCurSel(), CB_ERR) << "adding selects nothing";
    EXPECT_EQ(combo->SetCurSel(1), 1);
    EXPECT_TRUE(d.commands.empty()) << "the program's own selection is not reported";
    combo->SetFocus();
    // Up moves the selection from 1 to 0, and that user change is reported once as CBN_SELCHANGE.
    QTest::keyClick(combo->Widget(), Qt::Key_Up);
    EXPECT_EQ(combo->GetCurSel(), 0);
    EXPECT_EQ(d.Count(d.commands, 2008, CBN_SELCHANGE), 1);
    QString text;
    combo->GetLBText(0, text);
    EXPECT_EQ(text, QStringLiteral("KX1"));
    // The search ignores case, and a start of -1 searches from the first item.
    EXPECT_EQ(combo->FindStringExact(-1, QStringLiteral("kx2")), 1);
    // Opening and closing the list are each reported once.
    combo->ShowDropDown(TRUE);
    EXPECT_TRUE(combo->GetDroppedState());
    combo->ShowDropDown(FALSE);
    EXPECT_EQ(d.Count(d.commands, 2008, CBN_DROPDOWN), 1);
    EXPECT_EQ(d.Count(d.commands, 2008, CBN_CLOSEUP), 1);
}

TEST(PlatformControls, SliderKeepsWideRangesAndReportsKeysAsTrackbarCodes)
{
    OpenDialog open;
    ControlsDialog& d = open.dialog;
    auto* slider = d.Item<CSliderCtrl>(2009);
    // 600000 is more than 16 bits can hold and is kept. A position above the range is clamped to
    // its maximum.
    slider->SetRange(0, 600000);  // ten minutes in milliseconds
    slider->SetPos(700000);
    EXPECT_EQ(slider->GetPos(), 600000);
    slider->SetRange(0, 100);
    slider->SetPos(50);
    slider->SetLineSize(1);
    slider->SetPageSize(10);
    slider->SetFocus();
    // The page size moves the position from 50 to 60. The key reports its page code first and
    // TB_ENDSCROLL last.
    QTest::keyClick(slider->Widget(), Qt::Key_PageUp);
    ASSERT_FALSE(d.scrolls.empty());
    EXPECT_EQ(d.scrolls.front().first, TB_PAGEDOWN);  // Qt's Page Up raises the value
    EXPECT_EQ(d.scrolls.front().second, 60);
    EXPECT_EQ(d.scrolls.back().first, TB_ENDSCROLL);
}

TEST(PlatformControls, ListSelectsOnClickAndScrollsByWholeLines)
{
    OpenDialog open;
    ControlsDialog& d = open.dialog;
    auto* list = d.Item<CMFCListCtrl>(2010);
    list->InsertColumn(0, QString(), LVCFMT_LEFT, 100);
    list->InsertColumn(1, QString(), LVCFMT_RIGHT, 150);
    // Redraw is off while fifty rows are inserted, then turned back on.
    list->SetRedraw(FALSE);
    for (int i = 0; i < 50; ++i) {
        list->InsertItem(i, QString::number(i));
        list->SetItemText(i, 1, QStringLiteral("r%1").arg(i));
        list->SetItemData(i, static_cast<std::uintptr_t>(i * 10));
    }
    list->SetRedraw(TRUE);
    const int row = list->RowHeight();
    const int perPage = list->GetCountPerPage();
    // Only whole rows count, so a row of 20 pixels would give 5 rows per page and a scroll limit
    // of 45.
    EXPECT_EQ(perPage, 110 / row);
    EXPECT_EQ(list->GetScrollLimit(SB_VERT), 50 - perPage);

    // Just under two and a half rows of pixels, for example 49 with a row of 20, scrolls by two
    // whole lines.
    list->Scroll(CSize(0, row * 2 + row / 2 - 1));  // rounds to two lines
    EXPECT_EQ(list->GetTopIndex(), 2);
    EXPECT_EQ(list->GetScrollPos(SB_VERT), 2);
    // Scrolling past either end stops at the limit or at 0.
    list->Scroll(CSize(0, 10000));
    EXPECT_EQ(list->GetTopIndex(), list->GetScrollLimit(SB_VERT));
    list->Scroll(CSize(0, -10000));
    EXPECT_EQ(list->GetTopIndex(), 0);

    // With the list back at the top, x=150 lies in column 1 (x from 100 to 250) and y=row+2 lies
    // in item 1. The click selects and focuses that item and reports it with iItem 1 and iSubItem
    // 1.
    QTest::mouseClick(list->Widget(), Qt::LeftButton, {}, QPoint(150, row + 2));
    EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list->GetItemState(1, LVIS_FOCUSED), LVIS_FOCUSED);
    ASSERT_EQ(d.activations.size(), 1u);
    EXPECT_EQ(d.activations[0].iItem, 1);
    EXPECT_EQ(d.activations[0].iSubItem, 1);
    QTest::mouseDClick(list->Widget(), Qt::LeftButton, {}, QPoint(20, 3 * row + 2));
    EXPECT_EQ(d.Count(d.notifies, 2010, NM_DBLCLK), 1);
    EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 3);
    // The list keeps a single selection, so the double click on item 3 replaced item 1.
    EXPECT_EQ(list->GetSelectedCount(), 1u) << "single selection";
    // Down moves the selection from 3 to 4.
    QTest::keyClick(list->Widget(), Qt::Key_Down);
    EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 4);

    CRect r;
    ASSERT_TRUE(list->GetSubItemRect(4, 1, LVIR_LABEL, r));
    // Column 1 spans x from 100 to 250 after the first column's 100 pixels, and item 4 spans its
    // own row.
    EXPECT_EQ(r, CRect(100, 4 * row, 250, 5 * row));
    LVHITTESTINFO hit;
    hit.pt = CPoint(260, 5);
    // x=260 lies past the last column, which ends at 250.
    EXPECT_EQ(list->SubItemHitTest(&hit), -1) << "right of the last column";
    EXPECT_EQ(list->HitTest(CPoint(5, 2 * row + 1)), 2);
}

namespace {

// SortItemsEx passes item indices, so the data is looked up here. Returning 1 when a's data is
// smaller puts larger data first.
int CompareDataDescending(LPARAM a, LPARAM b, LPARAM list)
{
    auto* l = reinterpret_cast<CMFCListCtrl*>(list);
    const auto da = l->GetItemData(static_cast<int>(a));
    const auto db = l->GetItemData(static_cast<int>(b));
    return da < db ? 1 : (da > db ? -1 : 0);
}

}  // namespace

TEST(PlatformControls, ListSortsWithTheCompareCallbackOnItemIndices)
{
    CWnd parent;
    parent.CreateEx(WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0);
    CMFCListCtrl list;
    list.Create(LVS_REPORT, CRect(0, 0, 200, 200), &parent, 7);
    list.InsertColumn(0, QString(), LVCFMT_LEFT, 100);
    const int data[] = {3, 1, 2, 5, 4};
    for (int i = 0; i < 5; ++i) {
        list.InsertItem(i, QString::number(data[i]));
        list.SetItemData(i, static_cast<std::uintptr_t>(data[i]));
    }
    // Item 0 holds 3, which lands at index 2 once the list is sorted as 5, 4, 3, 2, 1.
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_TRUE(list.SortItemsEx(&CompareDataDescending, reinterpret_cast<LPARAM>(&list)));
    QStringList order;
    for (int i = 0; i < 5; ++i)
        order << list.GetItemText(i, 0);
    EXPECT_EQ(order, (QStringList{"5", "4", "3", "2", "1"}));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2) << "the state moves with its item";
}

TEST(PlatformControls, TooltipShowsItsTextOnlyWhileActive)
{
    CWnd parent;
    parent.CreateEx(WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0);
    CButton button;
    button.Create(QStringLiteral("Play"), BS_PUSHBUTTON | WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 9);
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&parent));
    tip.AddTool(&button, QStringLiteral("Play"));
    // AddTool alone sets no tooltip. Activate shows the text, UpdateTipText replaces it while the
    // tip is active, and deactivating clears it.
    EXPECT_TRUE(button.Widget()->toolTip().isEmpty());
    tip.Activate(TRUE);
    EXPECT_EQ(button.Widget()->toolTip(), QStringLiteral("Play"));
    tip.UpdateTipText(QStringLiteral("Pause"), &button);
    EXPECT_EQ(button.Widget()->toolTip(), QStringLiteral("Pause"));
    tip.Activate(FALSE);
    EXPECT_TRUE(button.Widget()->toolTip().isEmpty());
}
