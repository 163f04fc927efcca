// Skinned buttons driven by real mouse and key events: drawing states, radio groups, the press
// dragged off, double clicks, Space, the repeat timers, tooltips and the usage values.
#include "skin_test_support.h"

#include "platform/sys/registry.h"
#include "platform/ui/bitmap_resources.h"
#include "skin/ryx_skin_button.h"
#include "skin/ryx_skin_button_repeat.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <memory>

using namespace korvi::test;
using namespace korvi::skin;

namespace {

// The variable exists only to register the registry environment during static initialisation;
// Google Test takes ownership of the environment.
[[maybe_unused]] ::testing::Environment* const registryEnvironment =
    ::testing::AddGlobalTestEnvironment(new RegistryInTempDir());

// Distinct flat colours per state, so a pixel tells which image was drawn.
const QColor kNormal(10, 20, 30), kPressed(200, 100, 0), kHover(0, 160, 80), kFocus(30, 30, 220), kDisabled(90, 90, 90);

// Installs one flat 80 x 30 image per state under ids 9201 to 9205, the same size as each button,
// so the sampled pixel shows which state's image was drawn.
void InstallFlatButtonImages()
{
    const std::pair<UINT, QColor> images[] = {
        {9201, kNormal}, {9202, kPressed}, {9203, kHover}, {9204, kFocus}, {9205, kDisabled}};
    for (const auto& [id, colour] : images) {
        QImage image(80, 30, QImage::Format_RGB32);
        image.fill(colour);
        korvi::ui::InstallSkinBitmap(id, image);
    }
}

struct ButtonPage {
    RecordingParent parent;
    std::vector<std::unique_ptr<CRyxSkinButton>> buttons;

    ButtonPage() { InstallFlatButtonImages(); }

    template <typename Button = CRyxSkinButton>
    Button* Add(DWORD style, int x, UINT id)
    {
        auto button = std::make_unique<Button>();
        Button* raw = button.get();
        // Each button is 80 x 30 at (x, 10) and is captioned with its id.
        raw->Create(QStringLiteral("B%1").arg(id), style | WS_VISIBLE, CRect(x, 10, x + 80, 40), &parent, id);
        // The qualified call uses the five-argument base version even for the repeat button. The
        // order is normal, pressed, hover, disabled (9205) and focus (9204).
        raw->CRyxSkinButton::SetBitmaps(9201, 9202, 9203, 9205, 9204);
        buttons.push_back(std::move(button));
        return raw;
    }
    // Samples the parent 40 pixels into the button and at y = 12, 2 pixels below its top edge at
    // 10, so the pixel is inside the button's image.
    QColor PixelOf(CWnd* button) { return parent.Pixel(button->Widget()->x() + 40, 12); }
};

}  // namespace

// Zero ids for the disabled and focus images give a disabled image shared with the normal one and
// no focus image. The repeat button's three-argument version does the same.
TEST(SkinButton, BitmapsDefaultTheDisabledImageToTheNormalOneAndLeaveNoFocusImage)
{
    korvi::skin::InstallPlaceholderSkin();
    CRyxSkinButton button;
    button.SetBitmaps(197, 199, 198, 0, 0);
    EXPECT_FALSE(button.m_bmpNormal.IsNull());
    EXPECT_EQ(button.m_bmpDisabled.Image(), button.m_bmpNormal.Image());
    EXPECT_TRUE(button.m_bmpFocus.IsNull());
    CRyxSkinButtonRepeat repeat;
    repeat.SetBitmaps(197, 199, 198);
    EXPECT_EQ(repeat.m_bmpDisabled.Image(), repeat.m_bmpNormal.Image());
    EXPECT_TRUE(repeat.m_bmpFocus.IsNull());
}

// The kind comes from the button style, and each button reports BS_OWNERDRAW. A push button
// ignores BM_SETCHECK and stays at 0, while a check box keeps the 1.
TEST(SkinButton, KindComesFromTheStyleAndOnlyCheckableKindsKeepACheck)
{
    ButtonPage page;
    CRyxSkinButton* push = page.Add(BS_PUSHBUTTON, 10, 1001);
    CRyxSkinButton* check = page.Add(BS_AUTOCHECKBOX | WS_GROUP, 100, 1002);
    CRyxSkinButton* radio = page.Add(BS_AUTORADIOBUTTON | WS_GROUP, 190, 1003);
    EXPECT_EQ(push->m_nKind, CRyxSkinButton::kPush);
    EXPECT_EQ(check->m_nKind, CRyxSkinButton::kCheckBox);
    EXPECT_EQ(radio->m_nKind, CRyxSkinButton::kRadio);
    EXPECT_EQ(radio->GetButtonStyle(), BS_OWNERDRAW);
    push->SendMessage(BM_SETCHECK, 1);
    check->SendMessage(BM_SETCHECK, 1);
    EXPECT_EQ(push->SendMessage(BM_GETCHECK), 0);
    EXPECT_EQ(check->SendMessage(BM_GETCHECK), 1);
}

TEST(SkinButton, DrawsTheImageOfEachState)
{
    ButtonPage page;
    CRyxSkinButton* normal = page.Add(BS_PUSHBUTTON, 10, 1001);
    CRyxSkinButton* checked = page.Add(BS_AUTOCHECKBOX, 100, 1002);
    CRyxSkinButton* disabled = page.Add(BS_PUSHBUTTON, 190, 1003);
    CRyxSkinButton* focused = page.Add(BS_PUSHBUTTON, 280, 1004);
    checked->SetCheck(1);
    disabled->EnableWindow(FALSE);
    focused->SetFocus();
    Pump();
    EXPECT_EQ(page.PixelOf(normal), kNormal);
    // A checked check box is drawn with the pressed image.
    EXPECT_EQ(page.PixelOf(checked), kPressed);
    EXPECT_EQ(page.PixelOf(disabled), kDisabled);
    EXPECT_EQ(page.PixelOf(focused), kFocus);

    // Hover follows the mouse and ends when it leaves.
    QTest::mouseMove(normal->Widget(), QPoint(20, 10));
    Pump();
    EXPECT_TRUE(normal->m_bHover);
    EXPECT_EQ(page.PixelOf(normal), kHover);
    QEvent leave(QEvent::Leave);
    // Sending Leave directly is what ends the hover here.
    QApplication::sendEvent(normal->Widget(), &leave);
    Pump();
    EXPECT_FALSE(normal->m_bHover);
    EXPECT_EQ(page.PixelOf(normal), kNormal);
}

// When the disabled id equals the normal id, a disabled button draws a darker normal image. Its
// colour sum must be below 10 + 20 + 30 = 60. A button with its own disabled image draws that
// image unchanged.
TEST(SkinButton, ADisabledButtonWhoseSkinNamesTheNormalImageIsDimmed)
{
    ButtonPage page;
    CRyxSkinButton* shared = page.Add(BS_PUSHBUTTON, 10, 1001);
    shared->SetBitmaps(9201, 9202, 9203, 9201, 9201);          // the usual skin: disabled = normal
    CRyxSkinButton* own = page.Add(BS_PUSHBUTTON, 100, 1002);  // its own disabled image, drawn as it is
    shared->EnableWindow(FALSE);
    own->EnableWindow(FALSE);
    Pump();
    const QColor dimmed = page.PixelOf(shared);
    EXPECT_NE(dimmed, kNormal);
    EXPECT_LT(dimmed.red() + dimmed.green() + dimmed.blue(), kNormal.red() + kNormal.green() + kNormal.blue());
    EXPECT_EQ(page.PixelOf(own), kDisabled);
    shared->EnableWindow(TRUE);
    Pump();
    EXPECT_EQ(page.PixelOf(shared), kNormal);
}

// WS_GROUP on r1 and c1 starts two groups, r1 to r3 and c1 to c2. Clicking r3 checks it at once,
// but the other radios clear only after Pump delivers the posted message. Check boxes never clear
// each other, and a second click unchecks c2.
TEST(SkinButton, CheckingARadioUnchecksItsGroupButACheckBoxLeavesOthersAlone)
{
    ButtonPage page;
    CRyxSkinButton* r1 = page.Add(BS_AUTORADIOBUTTON | WS_GROUP, 10, 1001);
    CRyxSkinButton* r2 = page.Add(BS_AUTORADIOBUTTON, 100, 1002);
    CRyxSkinButton* r3 = page.Add(BS_AUTORADIOBUTTON, 190, 1003);
    CRyxSkinButton* c1 = page.Add(BS_AUTOCHECKBOX | WS_GROUP, 280, 1004);
    CRyxSkinButton* c2 = page.Add(BS_AUTOCHECKBOX, 370, 1005);
    r1->SetCheck(1);
    c1->SetCheck(1);
    Pump();

    QTest::mouseClick(r3->Widget(), Qt::LeftButton, {}, QPoint(40, 15));
    EXPECT_EQ(r3->GetCheck(), 1);
    EXPECT_EQ(r1->GetCheck(), 1) << "the others clear their check when the posted 1280 arrives";
    Pump();
    EXPECT_EQ(r1->GetCheck(), 0);
    EXPECT_EQ(r2->GetCheck(), 0);
    EXPECT_EQ(r3->GetCheck(), 1);
    EXPECT_EQ(page.parent.CountCommands(1003, BN_CLICKED, true), 1);

    QTest::mouseClick(c2->Widget(), Qt::LeftButton, {}, QPoint(40, 15));
    Pump();
    EXPECT_EQ(c2->GetCheck(), 1);
    EXPECT_EQ(c1->GetCheck(), 1);
    EXPECT_EQ(r3->GetCheck(), 1);
    QTest::mouseClick(c2->Widget(), Qt::LeftButton, {}, QPoint(40, 15));
    EXPECT_EQ(c2->GetCheck(), 0);
}

TEST(SkinButton, CheckingAHiddenOrDisabledRadioStillUnchecksTheOthersAndReturns)
{
    // Runs once with r3 hidden and once with it disabled. Both r1 and r2 start checked, so both
    // must be cleared.
    for (const bool hide : {true, false}) {
        ButtonPage page;
        CRyxSkinButton* r1 = page.Add(BS_AUTORADIOBUTTON | WS_GROUP, 10, 1001);
        CRyxSkinButton* r2 = page.Add(BS_AUTORADIOBUTTON, 100, 1002);
        CRyxSkinButton* r3 = page.Add(BS_AUTORADIOBUTTON, 190, 1003);
        r1->SetCheck(1);
        r2->SetCheck(1);
        Pump();
        if (hide)
            r3->ShowWindow(SW_HIDE);
        else
            r3->EnableWindow(FALSE);
        r3->SetCheck(1);  // never comes back to r3 in the walk: must end all the same
        Pump();
        EXPECT_EQ(r1->GetCheck(), 0) << hide;
        EXPECT_EQ(r2->GetCheck(), 0) << hide;
        EXPECT_EQ(r3->GetCheck(), 1) << hide;
    }
}

// Dragging a pressed button off it clears the pushed state, and coming back sets it again. A
// release outside gives no check and no command, and mouse capture is released.
TEST(SkinButton, APressDraggedOffAndReleasedOutsideIsNoClick)
{
    ButtonPage page;
    CRyxSkinButton* check = page.Add(BS_AUTOCHECKBOX, 100, 1002);
    QWidget* w = check->Widget();
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(40, 15));
    EXPECT_TRUE(check->GetState() & BST_PUSHED);
    QTest::mouseMove(w, QPoint(200, 100));
    EXPECT_FALSE(check->GetState() & BST_PUSHED);
    // Back on the button before the release: pushed again, drawn with the pressed image.
    QTest::mouseMove(w, QPoint(30, 12));
    EXPECT_TRUE(check->GetState() & BST_PUSHED);
    Pump();
    EXPECT_EQ(page.PixelOf(check), kPressed);
    QTest::mouseMove(w, QPoint(200, 100));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(200, 100));
    Pump();
    EXPECT_EQ(check->GetCheck(), 0);
    EXPECT_TRUE(page.parent.commands.empty());
    EXPECT_FALSE(check->GetState() & BST_PUSHED);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

// A double click must count as a second click, so two BN_CLICKED and no BN_DOUBLECLICKED. Space on
// a focused check box toggles it and sends one click.
TEST(SkinButton, ADoubleClickIsTwoClicksAndSpaceChecks)
{
    ButtonPage page;
    CRyxSkinButton* push = page.Add(BS_PUSHBUTTON, 10, 1001);
    CRyxSkinButton* check = page.Add(BS_AUTOCHECKBOX, 100, 1002);
    // What a double click brings: down, up, double click, up.
    QTest::mousePress(push->Widget(), Qt::LeftButton, {}, QPoint(40, 15));
    QTest::mouseRelease(push->Widget(), Qt::LeftButton, {}, QPoint(40, 15));
    QTest::mouseDClick(push->Widget(), Qt::LeftButton, {}, QPoint(40, 15));
    QTest::mouseRelease(push->Widget(), Qt::LeftButton, {}, QPoint(40, 15));
    EXPECT_EQ(page.parent.CountCommands(1001, BN_CLICKED, true), 2);
    EXPECT_EQ(page.parent.CountCommands(1001, BN_DOUBLECLICKED, true), 0);

    check->SetFocus();
    QTest::keyClick(check->Widget(), Qt::Key_Space);
    EXPECT_EQ(check->GetCheck(), 1);
    EXPECT_EQ(page.parent.CountCommands(1002, BN_CLICKED, true), 1);
}

// A second SetTooltipText replaces the text on the same tooltip.
TEST(SkinButton, TooltipIsCreatedOnceAndItsTextReplaced)
{
    ButtonPage page;
    CRyxSkinButton* push = page.Add(BS_PUSHBUTTON, 10, 1001);
    push->SetTooltipText(QStringLiteral("Play"));
    EXPECT_TRUE(push->ToolTip().IsActive());
    EXPECT_EQ(push->Widget()->toolTip(), QStringLiteral("Play"));
    push->SetTooltipText(QStringLiteral("Pause"));
    EXPECT_EQ(push->Widget()->toolTip(), QStringLiteral("Pause"));
}

namespace {

// Holds a repeat button for holdMs and measures the real hold time. After the release it checks
// that there was exactly one ordinary click and that no repeat timer remains, then returns the
// count the tests treat as repeats.
int RepeatsWhileHeld(int holdMs, qint64* heldFor)
{
    ButtonPage page;
    auto* repeat = page.Add<CRyxSkinButtonRepeat>(BS_PUSHBUTTON, 10, 1001);
    QElapsedTimer clock;
    QTest::mousePress(repeat->Widget(), Qt::LeftButton, {}, QPoint(40, 15));
    clock.start();
    QTest::qWait(holdMs);
    *heldFor = clock.elapsed();
    QTest::mouseRelease(repeat->Widget(), Qt::LeftButton, {}, QPoint(40, 15));
    Pump(120);  // a late delay timer must not start repeating after the release
    EXPECT_EQ(page.parent.CountCommands(1001, BN_CLICKED, true), 1) << "the release is the ordinary click";
    EXPECT_FALSE(repeat->HasTimer(CRyxSkinButtonRepeat::kRepeatTimer));
    return page.parent.CountCommands(1001, 0, false);
}

}  // namespace

TEST(SkinButtonRepeat, HeldThreeHundredMillisecondsRepeatsAboutFiveTimes)
{
    qint64 held = 0;
    const int repeats = RepeatsWhileHeld(300, &held);
    // 100, 150, 200, 250 (and 300) ms; a loaded machine may drop a late one.
    EXPECT_GE(repeats, 3);
    // The first repeat comes at 100 ms and then one every 50 ms, so a 300 ms hold allows at most
    // (300 - 100) / 50 + 1 = 5.
    EXPECT_LE(repeats, static_cast<int>((held - 100) / 50 + 1));
}

TEST(SkinButtonRepeat, HeldNinetyMillisecondsSendsOnlyTheClick)
{
    qint64 held = 0;
    const int repeats = RepeatsWhileHeld(90, &held);
    // If the machine held the button for 100 ms or more, a first repeat may rightly have fired, so
    // the zero check would not hold.
    if (held >= 100)
        GTEST_SKIP() << "the machine held the button " << held << " ms";
    EXPECT_EQ(repeats, 0);
}

// Each object only needs to be constructed; the usage values must be there once both are gone.
TEST(SkinLibrary, ConstructorsLeaveTheirUsageValues)
{
    {
        CRyxSkinButton button;
    }
    {
        CRyxSkinButtonRepeat repeat;
    }
    ExpectUsageValues({"usingRyxButton", "usingRyxButtonRepeat"});
}
