// The bitmap slider, the transparent static, the dark edit box and the two combo boxes, driven
// by real mouse and key events and checked on the pixels they paint.
#include "skin_test_support.h"

#include "platform/sys/registry.h"
#include "platform/ui/bitmap_resources.h"
#include "skin/library_font.h"
#include "skin/ryx_combo_box.h"
#include "skin/ryx_combo_box_model.h"
#include "skin/ryx_image_edit.h"
#include "skin/ryx_image_slider.h"
#include "skin/ryx_static_trans.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QComboBox>

using namespace korvi::test;
using namespace korvi::skin;

namespace {

// A 179-pixel slider with the placeholder's 15-pixel thumb, as the edge cases describe.
struct SliderPage {
    // The parent is declared first so it exists when the constructor parents the slider to it, and
    // the slider is destroyed before it.
    RecordingParent parent;
    CRyxImageSlider slider;

    SliderPage(int min, int max, int pos)
    {
        // The slider is 179 pixels wide and 15 high at (20, 20) in the parent, so slider
        // coordinates add 20 on both axes in the parent's image.
        slider.Create(WS_VISIBLE, CRect(20, 20, 199, 35), &parent, 1100);
        slider.SetRange(min, max);
        slider.SetPos(pos);
        slider.SetBitmaps(kSliderChannel, kSliderFilled, kSliderThumb, kSliderThumbPressed, kSliderThumbFocus);
        Pump();
    }
    // The parent's scroll log is never cleared here, so a second call still returns the first
    // call's codes; that is how the drag test shows an unchanged drag added nothing.
    std::vector<UINT> Codes()
    {
        // Notifications reach the parent through the event loop, so they are pumped before the log
        // is read.
        Pump();
        std::vector<UINT> codes;
        for (const auto& s : parent.scrolls)
            codes.push_back(s.code);
        return codes;
    }
};

}  // namespace

TEST(ImageSlider, ThumbSitsWhereThePositionPutsIt)
{
    SliderPage page(1, 9, 5);
    EXPECT_EQ(page.slider.m_nThumbWidth, 15);
    page.slider.Redraw();
    // 164 is the travel, 179 minus the 15-pixel thumb, and 8 the steps in range 1 to 9; position 5
    // is step 4.
    EXPECT_EQ(page.slider.m_nThumbX, 82);  // truncate(164 / 8 * 4)
    // The thumb's centre is drawn there, with its white corners left out.
    const QImage shot = page.parent.Widget()->grab().toImage();
    // x is the slider's left 20 plus the thumb offset 82 plus 7, the middle of the 15-pixel thumb;
    // y 27 is the slider's middle row.
    EXPECT_EQ(shot.pixelColor(20 + 82 + 7, 27), QColor(200, 200, 204));
    EXPECT_EQ(shot.pixelColor(20 + 82 + 7, 20 + 7), QColor(200, 200, 204));
}

TEST(ImageSlider, AClickSelectsThePositionUnderIt)
{
    struct Case {
        int x;
        int expected;
    };
    // x 2 and x 7 lie at or left of the first thumb centre and both give the minimum; x 178, the
    // last pixel, gives the maximum.
    for (const Case& c : {Case{100, 6}, Case{7, 1}, Case{2, 1}, Case{178, 9}, Case{60, 3}}) {
        // Each case gets a fresh page, so every click starts from position 5 with an empty scroll
        // log.
        SliderPage page(1, 9, 5);
        QTest::mouseClick(page.slider.Widget(), Qt::LeftButton, {}, QPoint(c.x, 7));
        EXPECT_EQ(page.slider.GetPos(), c.expected) << "x " << c.x;
        const std::vector<UINT> codes = page.Codes();
        // A click that lands on the current position 5 has no codes to check; the next line
        // expects no notification at all for it.
        if (c.expected != 5) {
            EXPECT_EQ(codes, (std::vector<UINT>{TB_THUMBTRACK, TB_THUMBPOSITION})) << "x " << c.x;
        }
        // An empty log maps to -1, and so does an expected 5, so one assertion covers both the
        // unchanged and the changed cases.
        EXPECT_EQ(page.parent.scrolls.empty() ? -1 : page.parent.scrolls.back().pos, c.expected == 5 ? -1 : c.expected);
    }
}

TEST(ImageSlider, DraggingWithoutAChangeSendsNoThumbPosition)
{
    SliderPage page(1, 9, 6);
    QWidget* w = page.slider.Widget();
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(100, 7));  // 100 selects 6: no change
    // A 2-pixel move from 100 still selects 6.
    QTest::mouseMove(w, QPoint(102, 7));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(102, 7));
    EXPECT_TRUE(page.Codes().empty());
    EXPECT_EQ(page.slider.GetPos(), 6);

    // A drag that does move reports each step and the final position once.
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(100, 7));
    QTest::mouseMove(w, QPoint(140, 7));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(140, 7));
    // The drag from 100 to 140 gives only these two codes, so the unchanged drag before it added
    // none to the log.
    EXPECT_EQ(page.Codes(), (std::vector<UINT>{TB_THUMBTRACK, TB_THUMBPOSITION}));
    EXPECT_EQ(page.slider.GetPos(), 8);
    // Releasing the button must also drop the mouse capture taken by the press.
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST(ImageSlider, KeysStepPageAndJumpAndTheReleaseEndsTheScroll)
{
    struct Case {
        Qt::Key key;
        int start;
        int expected;
        UINT code;
    };
    // Over 0 to 99, a page step is 10 (40 to 50), PageUp from 5 stops at 0, and Right at 99 stays
    // put but still sends its code.
    const Case cases[] = {
        {Qt::Key_End, 40, 99, TB_BOTTOM},        {Qt::Key_Home, 40, 0, TB_TOP},
        {Qt::Key_PageDown, 40, 50, TB_PAGEDOWN}, {Qt::Key_PageUp, 5, 0, TB_PAGEUP},
        {Qt::Key_Right, 99, 99, TB_LINEDOWN},    {Qt::Key_Left, 40, 39, TB_LINEUP},
    };
    for (const Case& c : cases) {
        SliderPage page(0, 99, c.start);
        page.slider.SetFocus();
        QTest::keyClick(page.slider.Widget(), c.key);
        EXPECT_EQ(page.slider.GetPos(), c.expected) << c.key;
        EXPECT_EQ(page.Codes(), (std::vector<UINT>{c.code, TB_ENDSCROLL})) << c.key;
        // The first notification already carries the new position, not the old one.
        EXPECT_EQ(page.parent.scrolls.front().pos, c.expected) << c.key;
    }
}

TEST(StaticTrans, TransparentShowsTheParentAndColouredFillsItself)
{
    RecordingParent parent(RGB(200, 0, 0));
    CRyxStaticTrans transparent, coloured, onBitmap;
    transparent.Create(QStringLiteral("see through"), WS_VISIBLE, CRect(10, 10, 110, 40), &parent, 1201);
    coloured.Create(QStringLiteral("solid"), WS_VISIBLE, CRect(120, 10, 220, 40), &parent, 1202);
    // The colour is set after Create but before the first pump, so the first paint already uses
    // it.
    coloured.m_crBackground = RGB(0, 0, 90);
    // The badge matches the label's 100 by 30 size; the yellow pixel at (50, 1) lands at (280, 11)
    // in the parent.
    QImage badge(100, 30, QImage::Format_RGB32);
    badge.fill(QColor(0, 255, 0));
    badge.setPixelColor(50, 1, QColor(250, 250, 0));
    korvi::ui::InstallSkinBitmap(9301, badge);
    onBitmap.Create(QString(), WS_VISIBLE, CRect(230, 10, 330, 40), &parent, 1203);
    onBitmap.SetBackgroundBitmap(9301);
    Pump();
    const QImage shot = parent.Widget()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(12, 12), QColor(200, 0, 0));
    EXPECT_EQ(shot.pixelColor(122, 12), QColor(0, 0, 90));
    EXPECT_EQ(shot.pixelColor(232, 12), QColor(200, 0, 0)) << "green is transparent in the bitmap";
    EXPECT_EQ(shot.pixelColor(280, 11), QColor(250, 250, 0));
}

TEST(StaticTrans, RedrawParentAreaInvalidatesTheParentUnderTheLabelShrunkByTwo)
{
    RecordingParent parent;
    CRyxStaticTrans label;
    label.Create(QStringLiteral("00:00"), WS_VISIBLE, CRect(30, 40, 130, 70), &parent, 1201);
    label.SetWindowText(QStringLiteral("00:01"));
    Pump();
    // Paints from creation and the text change are dropped, so only the paint caused by
    // RedrawParentArea is checked.
    parent.paintClips.clear();
    label.RedrawParentArea();
    Pump();
    ASSERT_FALSE(parent.paintClips.empty());
    // The label spans (30, 40) to (130, 70); each side moves in by 2. back() is used because more
    // than one paint may arrive.
    EXPECT_EQ(parent.paintClips.back(), CRect(32, 42, 128, 68));
}

TEST(StaticTrans, FontSettersRebuildFromTheCurrentDescription)
{
    // The label is never created: its font exists from the constructor alone, 16 high.
    CRyxStaticTrans label;
    LOGFONT lf;
    label.m_font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, 16);
    label.SetFontHeight(20);
    label.SetFontWeight(FW_BOLD);
    label.SetUnderline();
    label.m_font.GetLogFont(&lf);
    // The height set first survives the later weight and underline calls, so each setter starts
    // from the current description.
    EXPECT_EQ(lf.lfHeight, 20);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfFaceName, LibraryFace());
    // The underline must reach the built font as well as its description.
    EXPECT_TRUE(label.m_font.Font().underline());
}

TEST(ImageEdit, PaintsDarkOrOnItsBitmapAndTakesTyping)
{
    RecordingParent parent;
    CRyxImageEdit plain, patterned;
    plain.Create(WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 150, 34), &parent, 1301);
    patterned.Create(WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 50, 150, 74), &parent, 1302);
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(QColor(10, 90, 10));
    korvi::ui::InstallSkinBitmap(9302, tile);
    patterned.SetBackgroundBitmap(9302);
    Pump();
    const QImage shot = parent.Widget()->grab().toImage();
    // (148, 12) is near the right edge of the plain box (10 to 150), away from any text.
    EXPECT_EQ(shot.pixelColor(148, 12), QColor(0x30, 0x30, 0x30));
    // The 8-pixel tile's colour still shows 138 pixels into the box.
    EXPECT_EQ(shot.pixelColor(148, 52), QColor(10, 90, 10));

    plain.SetFocus();
    QTest::keyClicks(plain.Widget(), QStringLiteral("KX2"));
    EXPECT_EQ(plain.GetWindowText(), QStringLiteral("KX2"));
    // Three characters typed give three EN_CHANGE commands, each carrying the control (non-zero
    // lParam).
    EXPECT_EQ(parent.CountCommands(1301, EN_CHANGE, true), 3);
}

TEST(ComboBox, DrawsOnlyTheSelectionTextOverTheParent)
{
    RecordingParent parent(RGB(200, 0, 0));
    CRYXComboBox combo;
    combo.Create(CBS_DROPDOWNLIST | WS_VISIBLE, CRect(10, 10, 190, 34), &parent, 1401);
    combo.AddString(QStringLiteral("WWWWWWWW"));
    Pump();
    // Scans the combo's inside, stopping at x 170, for any pixel that is not the parent's red.
    const auto anyTextPixel = [&] {
        const QImage shot = parent.Widget()->grab().toImage();
        for (int y = 12; y < 32; ++y)
            for (int x = 14; x < 170; ++x)
                if (shot.pixelColor(x, y) != QColor(200, 0, 0))
                    return true;
        return false;
    };
    EXPECT_FALSE(anyTextPixel()) << "no selection, no face";
    combo.SetCurSel(0);
    Pump();
    EXPECT_TRUE(anyTextPixel());
    // The combo's right end, x 185 inside 10 to 190, stays the parent's colour.
    EXPECT_EQ(parent.Pixel(185, 12), QColor(200, 0, 0));
}

TEST(ComboBoxModel, FaceShowsHoverAndOpenListBitmaps)
{
    RecordingParent parent;
    // Each face bitmap is 92 by 28, the combo's own size; the three colours tell the normal, hover
    // and open faces apart.
    const std::pair<UINT, QColor> faces[] = {
        {465, QColor(1, 2, 3)}, {479, QColor(0, 200, 0)}, {480, QColor(0, 0, 200)}};
    for (const auto& [id, colour] : faces) {
        QImage face(92, 28, QImage::Format_RGB32);
        face.fill(colour);
        korvi::ui::InstallSkinBitmap(id, face);
    }
    CRYXComboBoxModel model;
    model.Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VISIBLE, CRect(10, 10, 102, 38), &parent,
                 1501);
    model.AddString(QStringLiteral("KX1"));
    model.AddString(QStringLiteral("KX2"));
    model.SetCurSel(0);
    Pump();
    EXPECT_EQ(parent.Pixel(12, 12), QColor(1, 2, 3));

    QTest::mouseMove(model.Widget(), QPoint(31, 13));
    QTest::mouseMove(model.Widget(), QPoint(30, 12));
    Pump(30);  // the hover report comes after the hover time
    EXPECT_TRUE(model.m_bHover);
    EXPECT_EQ(parent.Pixel(12, 12), QColor(0, 200, 0));

    int dropDowns = 0;
    QTest::mouseClick(model.Widget(), Qt::LeftButton, {}, QPoint(20, 10));
    Pump();
    dropDowns = parent.CountCommands(1501, CBN_DROPDOWN, true);
    EXPECT_EQ(dropDowns, 1);
    EXPECT_TRUE(model.GetDroppedState());
    EXPECT_EQ(parent.Pixel(12, 12), QColor(0, 0, 200));
    auto* box = qobject_cast<QComboBox*>(model.Widget());
    // Rows of the open list are 22 pixels high.
    EXPECT_EQ(box->view()->sizeHintForRow(0), 22);

    model.ShowDropDown(FALSE);
    Pump();
    EXPECT_EQ(parent.CountCommands(1501, CBN_CLOSEUP, true), 1);
    EXPECT_FALSE(model.m_bDropped);
    // Only inequality is checked: after closing, the face may show hover or normal.
    EXPECT_NE(parent.Pixel(12, 12), QColor(0, 0, 200));
    // The bitmap ids are global, so they are emptied and the placeholder skin reinstalled to keep
    // later tests on the placeholders.
    for (const auto& [id, colour] : faces)
        korvi::ui::InstallSkinBitmap(id, QImage());
    korvi::skin::InstallPlaceholderSkin();
}

TEST(SkinLibrary, SliderAndStaticLeaveTheirUsageValues)
{
    {
        // Each control is only constructed and destroyed in its own block, with no window created.
        CRyxImageSlider slider;
    }
    {
        CRyxStaticTrans label;
    }
    // The values are read from the run's sandboxed registry, set up by the RegistryInTempDir
    // environment.
    ExpectUsageValues({"usingRyxSlider", "usingRyxStaticTrans"});
}
