// The dialog bases and drawing contexts: the rounded-corner region, the tab host's buttons and
// pages, the off-screen contexts and the video view that paints nothing.
#include "skin_test_support.h"

#include "platform/sys/registry.h"
#include "platform/ui/cdialog.h"
#include "skin/config_list_ctrl.h"
#include "skin/my_mem_dc.h"
#include "skin/ryx_combo_box_model.h"
#include "skin/ryx_image_edit.h"
#include "skin/ryx_image_slider.h"
#include "skin/ryx_skin_button.h"
#include "skin/ryx_tab_dialog.h"
#include "skin/ryx_trans_dlg.h"
#include "skin/skin_mem_dc.h"
#include "skin/static_view.h"

#include <gtest/gtest.h>
#include <memory>

using namespace korvi::test;

namespace {

constexpr UINT kRoundedTemplate = 9101;  // a 615 x 667 pop-up, as the settings window sizes itself

// Tells whether a pixel lies in one of the four corner squares: 10 columns or rows at the left and
// top (0 to 9) but 9 at the right and bottom (w - 9 to w - 1). With w = 615 the right square
// starts at x = 606. Any cut pixel outside these squares means the region removed more than the
// corners.
bool InsideEveryCornerSquare(int x, int y, int w, int h)
{
    const bool left = x < 10;
    const bool right = x >= w - 9;
    const bool top = y < 10;
    const bool bottom = y >= h - 9;
    return (left || right) && (top || bottom);
}

}  // namespace

// The corner pixels must be cut, every pixel outside the corner squares must stay, and the total
// cut must look like four small roundings rather than four full squares.
TEST(RyxTransDlg, RegionCutsOnlyTheFourCornerPieces)
{
    CRyxTransDlg dialog(kRoundedTemplate);
    ASSERT_TRUE(dialog.Create(kRoundedTemplate));
    dialog.ShowWindow(SW_SHOW);
    // The region is built for the size the window gets here, so the pixel walk below uses the same
    // 615 x 667 and the last column and row are 614 and 666.
    dialog.MoveWindow(0, 0, 615, 667);
    Pump();
    const QRegion region = dialog.WindowRegion();
    ASSERT_FALSE(region.isEmpty());
    for (const QPoint corner : {QPoint(0, 0), QPoint(614, 0), QPoint(0, 666), QPoint(614, 666)})
        EXPECT_FALSE(region.contains(corner)) << corner.x() << "," << corner.y();
    // Counts cut pixels that fall outside every corner square; a correct region leaves this at
    // zero.
    int outsideOutOfSquares = 0;
    int cut = 0;
    for (int y = 0; y < 667; ++y) {
        for (int x = 0; x < 615; ++x) {
            const bool inside = region.contains(QPoint(x, y));
            if (!inside && !InsideEveryCornerSquare(x, y, 615, 667))
                ++outsideOutOfSquares;
            // The bool adds 0 or 1, so cut ends as the number of pixels left out of the region.
            cut += !inside;
        }
    }
    EXPECT_EQ(outsideOutOfSquares, 0);
    // Four quarter-circle pieces of radius 10: a few dozen pixels, not whole squares.
    EXPECT_GT(cut, 4 * 10);
    // The exact count depends on how the rounding is drawn, so only a range is checked: more than
    // 10 and fewer than 40 pixels per corner.
    EXPECT_LT(cut, 4 * 40);
    // The centre of each rounding is inside.
    EXPECT_TRUE(region.contains(QPoint(5, 5)));
    // (609, 661) is 5 pixels in from the right and bottom edges (614 - 5, 666 - 5), the mirror of
    // (5, 5).
    EXPECT_TRUE(region.contains(QPoint(609, 661)));
}

// The region is in window coordinates, so a pure move must leave it equal, while a resize must
// give a region bounded by the new size.
TEST(RyxTransDlg, ResizingBuildsANewRegionAndMovingKeepsIt)
{
    CRyxTransDlg dialog(kRoundedTemplate);
    ASSERT_TRUE(dialog.Create(kRoundedTemplate));
    dialog.ShowWindow(SW_SHOW);
    dialog.MoveWindow(0, 0, 615, 667);
    Pump();
    const QRegion before = dialog.WindowRegion();
    dialog.MoveWindow(40, 30, 615, 667);
    Pump();
    // Only the position changed, so an equal region shows the move did not rebuild it or shift it
    // to screen coordinates.
    EXPECT_EQ(dialog.WindowRegion(), before);
    dialog.MoveWindow(40, 30, 300, 200);
    Pump();
    EXPECT_EQ(dialog.WindowRegion().boundingRect(), QRect(0, 0, 300, 200));
    EXPECT_FALSE(dialog.WindowRegion().contains(QPoint(299, 199)));
    // With w = 300 the right corner square starts at 291, so x = 290 on the bottom row lies
    // outside every corner and must stay inside the region.
    EXPECT_TRUE(dialog.WindowRegion().contains(QPoint(290, 199)));
}

namespace {

// Builds a tab host with count pages, each paired with a button that is a child of the owner
// rather than the host, then lays out and shows them. Members are destroyed in reverse order, so
// the buttons and pages go before the host, and the host goes before the owner it was given.
struct TabHostPage {
    RecordingParent owner{RGB(30, 30, 30), CSize(700, 600)};
    CRyxTabDialog host{&owner};
    std::vector<std::unique_ptr<CDialog>> pages;
    std::vector<std::unique_ptr<CButton>> buttons;

    explicit TabHostPage(int count, int firstX)
    {
        EXPECT_TRUE(host.Create());
        for (int i = 0; i < count; ++i) {
            auto button = std::make_unique<CButton>();
            // Button i gets control id 2000 + i and its index as caption. The tests below rely on
            // these ids, for example 2001 for the second button.
            button->Create(QStringLiteral("%1").arg(i), BS_PUSHBUTTON, CRect(0, 0, 60, 30), &owner,
                           2000 + static_cast<UINT>(i));
            auto page = std::make_unique<CDialog>(CRyxTabDialog::IDD);
            EXPECT_TRUE(page->Create(CRyxTabDialog::IDD, &host));
            // AddPage returns 1 for each accepted page. The later test shows that an eleventh page
            // is refused.
            EXPECT_EQ(host.AddPage(page.get(), button.get()), 1);
            pages.push_back(std::move(page));
            buttons.push_back(std::move(button));
        }
        // The first button's x must be set before LayoutButtons, which places the buttons from it.
        host.m_nFirstButtonX = firstX;
        host.MoveWindow(10, 80, 597, 519);
        host.ShowWindow(SW_SHOW);
        host.LayoutButtons();
        host.ShowPages();
        Pump();
    }
    // Returns each button's left edge in owner client coordinates. Layout must move the buttons to
    // top 48 without resizing them from the 60 x 30 they were created with.
    std::vector<int> ButtonXs()
    {
        std::vector<int> xs;
        for (auto& b : buttons) {
            CRect r;
            b->GetWindowRect(&r);
            owner.ScreenToClient(&r);
            EXPECT_EQ(r.top, 48);
            EXPECT_EQ(r.Size(), CSize(60, 30)) << "size unchanged";
            xs.push_back(r.left);
        }
        return xs;
    }
    // Reports the visibility of each page in the order the pages were added.
    std::vector<bool> Shown()
    {
        std::vector<bool> shown;
        for (auto& p : pages)
            shown.push_back(p->Widget()->isVisible());
        return shown;
    }
};

}  // namespace

// The spacing is not uniform. From 213 the gaps are 67 and then 66 (280 - 213 and 346 - 280), and
// from 2 they are the same (69 - 2, 135 - 69). With eight buttons the last one lands back on the
// first x.
TEST(RyxTabDialog, ButtonsLineUpFromTheFirstButtonX)
{
    EXPECT_EQ(TabHostPage(6, 213).ButtonXs(), (std::vector<int>{213, 280, 346, 412, 478, 544}));
    EXPECT_EQ(TabHostPage(6, 2).ButtonXs(), (std::vector<int>{2, 69, 135, 201, 267, 333}));
    EXPECT_EQ(TabHostPage(8, 2).ButtonXs().back(), 2) << "the eighth offset is 0";
}

TEST(RyxTabDialog, ShowsTheFirstPageAndSwitchesOnlyOnAButtonCommandOfCodeZero)
{
    TabHostPage tabs(3, 2);
    EXPECT_EQ(tabs.Shown(), (std::vector<bool>{true, false, false}));
    CRect r;
    tabs.pages[1]->GetWindowRect(&r);
    tabs.host.ScreenToClient(&r);
    // The page fills the host's height (519) and sits 2 pixels in from each side of its 597-pixel
    // width: 2 to 595.
    EXPECT_EQ(r, CRect(2, 0, 595, 519));

    // Builds WM_COMMAND as a control would send it: the control's id in the low word, the
    // notification code in the high word and the control pointer in lParam. A null control gives
    // id 0.
    const auto command = [&](WORD code, CWnd* control) {
        return tabs.host.SendMessage(WM_COMMAND,
                                     MAKELONG(static_cast<WORD>(control ? control->GetDlgCtrlID() : 0), code),
                                     reinterpret_cast<LPARAM>(control));
    };
    // Code 0 is a button click. The host returns TRUE and shows only the page added with that
    // button.
    EXPECT_EQ(command(0, tabs.buttons[2].get()), TRUE);
    EXPECT_EQ(tabs.Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(command(0, tabs.buttons[2].get()), TRUE) << "the page already shown is shown again";
    EXPECT_EQ(tabs.Shown(), (std::vector<bool>{false, false, true}));
    // Any other notification code is not handled: FALSE is returned and the shown page stays.
    EXPECT_EQ(command(5, tabs.buttons[0].get()), FALSE);
    EXPECT_EQ(tabs.Shown(), (std::vector<bool>{false, false, true}));
    // A button on the same owner that was never passed to AddPage is not recognised, so its click
    // is not handled either.
    CButton stranger;
    stranger.Create(QStringLiteral("x"), BS_PUSHBUTTON, CRect(0, 0, 10, 10), &tabs.owner, 2999);
    EXPECT_EQ(command(0, &stranger), FALSE);
    EXPECT_EQ(tabs.Shown(), (std::vector<bool>{false, false, true}));

    // A click on a page button reaches the host through its owner's handler.
    QTest::mouseClick(tabs.buttons[1]->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(tabs.owner.CountCommands(2001, BN_CLICKED, true), 1);
}

// A colour request to the host gets back a hollow brush. AddPage accepts ten entries, even the
// same page with no button ten times over, and refuses the eleventh. The host also leaves the
// usingRyxTabDlg value of 1 in the registry.
TEST(RyxTabDialog, HollowBrushForEveryColourRequestAndARefusedEleventhPage)
{
    RecordingParent owner;
    CRyxTabDialog host(&owner);
    ASSERT_TRUE(host.Create());
    CDC dc;
    auto* brush = reinterpret_cast<CBrush*>(host.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(&dc), 0));
    ASSERT_NE(brush, nullptr);
    EXPECT_TRUE(brush->IsHollow());
    CDialog page(CRyxTabDialog::IDD);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(host.AddPage(&page, nullptr), TRUE);
    EXPECT_EQ(host.AddPage(&page, nullptr), FALSE);
    // All ten entries have a null button, so this call must walk them without touching a button.
    host.LayoutButtons();  // null buttons are skipped
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lumetra", KEY_READ, &key), ERROR_SUCCESS);
    DWORD value = 0;
    EXPECT_EQ(RegQueryDwordValue(key, "usingRyxTabDlg", &value), ERROR_SUCCESS);
    EXPECT_EQ(value, 1u);
    RegCloseKey(key);
}

// Drawing through CSkinMemDC stays in its buffer until the object ends, and then the whole picture
// reaches the target.
TEST(DrawingContexts, OffScreenPicturesReachTheTargetWhole)
{
    CBitmap target;
    ASSERT_TRUE(target.CreateBitmap(40, 30));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&target);
    // (1, 1, 1) is a background unlike either colour drawn later, so any early copy would show at
    // once.
    dc.FillSolidRect(0, 0, 40, 30, RGB(1, 1, 1));
    {
        CSkinMemDC mem(&dc, CRect(0, 0, 40, 30));
        mem.FillSolidRect(0, 0, 40, 30, RGB(0, 0, 255));
        mem.FillSolidRect(10, 10, 5, 5, RGB(255, 0, 0));
        EXPECT_EQ(dc.GetPixel(12, 12), RGB(1, 1, 1)) << "nothing reaches the target before the end";
    }
    EXPECT_EQ(dc.GetPixel(12, 12), RGB(255, 0, 0));
    // (30, 25) lies outside the red 10..14 square, so it shows the blue fill.
    EXPECT_EQ(dc.GetPixel(30, 25), RGB(0, 0, 255));
}

namespace {

// Paints its client area through CMyMemDC in the window's own coordinates.
class MemPainted : public CWnd {
public:
    // The clip box the memory context reported during the last paint.
    CRect lastClip;

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        // The memory context wraps the paint context, so its clip box and coordinates follow the
        // part of the window being repainted.
        CMyMemDC mem(&dc);
        mem.GetClipBox(&lastClip);
        CRect client;
        GetClientRect(&client);
        mem.FillSolidRect(client, RGB(0, 90, 0));
        mem.FillSolidRect(50, 50, 10, 10, RGB(255, 255, 0));
    }
};

}  // namespace

TEST(DrawingContexts, MemoryContextFollowsAPartialRepaint)
{
    RecordingParent parent;
    MemPainted wnd;
    wnd.CreateEx(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &parent, 1);
    Pump();
    CRect part(40, 40, 70, 70);
    // FALSE asks for no background erase, so only the paint handler draws the part.
    wnd.InvalidateRect(&part, FALSE);
    wnd.UpdateWindow();
    EXPECT_EQ(wnd.lastClip, part);
    const QImage shot = wnd.Widget()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(55, 55), QColor(255, 255, 0));
    EXPECT_EQ(shot.pixelColor(45, 45), QColor(0, 90, 0));
}

// The view's own paint must leave what was drawn into it earlier. The view is at (10, 10), so
// parent (30, 30) is view (20, 20), inside the green 50 x 60 fill. Parent (90, 50) is view (80,
// 40), outside that fill, and shows the parent's black background.
TEST(StaticView, APaintLeavesWhatTheRendererDrew)
{
    RecordingParent parent(RGB(0, 0, 0));
    CStaticView view;
    view.Create(QString(), WS_VISIBLE, CRect(10, 10, 110, 70), &parent, 1043);
    EXPECT_STREQ(view.GetRuntimeClassName(), "CStaticView");
    Pump();
    {
        CClientDC frame(&view);
        frame.FillSolidRect(0, 0, 50, 60, RGB(12, 200, 40));
    }
    Pump();
    view.Widget()->repaint();
    EXPECT_EQ(parent.Pixel(30, 30), QColor(12, 200, 40));
    EXPECT_EQ(parent.Pixel(90, 50), QColor(0, 0, 0)) << "the view itself draws nothing";
}

namespace {

// A page whose template controls are bound to the skinned classes, as the program's dialogs do.
class SkinnedPage : public CDialog {
public:
    SkinnedPage() : CDialog(9102) {}
    CRyxSkinButton on, off;
    CRyxImageSlider slider;
    CRyxImageEdit edit;
    CRYXComboBoxModel model;
    CConfigListCtrl list;
    // Each WM_COMMAND the page receives, as control id and notification code, in order of arrival.
    std::vector<std::pair<UINT, WORD>> commands;

protected:
    void DoDataExchange() override
    {
        // Binding template control 3001 to this object makes GetDlgItem(3001) return &on, which
        // the test checks.
        on.SubclassDlgItem(3001, this);
        off.SubclassDlgItem(3002, this);
        slider.SubclassDlgItem(3003, this);
        edit.SubclassDlgItem(3004, this);
        model.SubclassDlgItem(3005, this);
        list.SubclassDlgItem(3006, this);
    }
    // Records each command and then hands it to the base class, so the default handling still
    // runs.
    BOOL OnCommand(WPARAM w, LPARAM l) override
    {
        commands.emplace_back(LOWORD(w), HIWORD(w));
        return CDialog::OnCommand(w, l);
    }
};

}  // namespace

// The kind, radio grouping, slider hit, edit notifications and list metrics must all work on
// controls that came from a template and were bound afterwards.
TEST(SkinnedTemplate, BoundControlsBehaveAsTheirSkinnedClasses)
{
    korvi::skin::InstallPlaceholderSkin();
    SkinnedPage page;
    ASSERT_TRUE(page.Create(9102));
    page.ShowWindow(SW_SHOW);
    page.on.SetBitmaps(korvi::skin::kDemoButtonNormal, korvi::skin::kDemoButtonPressed, korvi::skin::kDemoButtonHover);
    page.off.SetBitmaps(korvi::skin::kDemoButtonNormal, korvi::skin::kDemoButtonPressed, korvi::skin::kDemoButtonHover);
    page.slider.SetRange(1, 9);
    page.slider.SetBitmaps(korvi::skin::kSliderChannel, korvi::skin::kSliderFilled, korvi::skin::kSliderThumb,
                           korvi::skin::kSliderThumbPressed, korvi::skin::kSliderThumbFocus);
    Pump();
    EXPECT_EQ(page.GetDlgItem(3001), &page.on);
    // The radio kind comes from the template control's style, not from anything set in code.
    EXPECT_EQ(page.on.m_nKind, CRyxSkinButton::kRadio);

    page.on.SetCheck(1);
    Pump();  // the group hears of it through posted messages
    QTest::mouseClick(page.off.Widget(), Qt::LeftButton, {}, QPoint(20, 10));
    Pump();
    EXPECT_EQ(page.off.GetCheck(), 1);
    EXPECT_EQ(page.on.GetCheck(), 0);

    QTest::mouseClick(page.slider.Widget(), Qt::LeftButton, {}, QPoint(100, 7));
    // The position follows from the click's x, the 1..9 range and the slider's size and bitmaps.
    EXPECT_EQ(page.slider.GetPos(), 6);

    page.edit.SetFocus();
    QTest::keyClicks(page.edit.Widget(), QStringLiteral("12"));
    EXPECT_EQ(page.edit.GetWindowText(), QStringLiteral("12"));
    int changes = 0;
    for (const auto& [id, code] : page.commands)
        changes += id == 3004 && code == EN_CHANGE;
    // Typing "12" is two keystrokes, so the bound edit sends two EN_CHANGE commands with id 3004
    // to the page.
    EXPECT_EQ(changes, 2) << "the template's box reports through the program's object";

    EXPECT_EQ(page.list.RowHeight(), 21);
    page.list.InsertColumn(0, QString(), LVCFMT_LEFT, 100);
    page.list.InsertItem(0, QStringLiteral("a"));
    // The count depends on the list's height from the template and its 21-pixel rows.
    EXPECT_EQ(page.list.GetCountPerPage(), 3);
    page.DestroyWindow();
}
