// The main window's skin after start-up: the controls' looks, tooltips, first values and places,
// and the background it paints.
#include "app/korvi_player_dlg.h"
#include "main_window_fixture.h"
#include "platform/sys/wave_out.h"
#include "platform/ui/bitmap_resources.h"
#include "skin/cell_check_box.h"
#include "skin/ryx_file_list_verticle_scrollbar.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QWidget>
#include <map>
#include <optional>

using namespace korvi::app;
using korvi::test::Environment;
using korvi::test::ObservedMainWindow;
using korvi::test::RunStartup;

namespace {

// Ids of the buttons whose tooltips the tooltip test collects. Each one must exist as a direct
// child widget named by its id, or that test fails, and a button left off this list is never
// checked.
const UINT kButtonIds[] = {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013,
                           1014, 1015, 1016, 1017, 1018, 1019, 1026, 1027, 1028, 1030, 1031, 1033, 1092, 1093};

// Returns a control's rectangle in its parent's client coordinates by converting its screen
// rectangle through the parent, so the expected places below do not depend on where the main
// window sits on screen. The control must have a parent.
CRect RectInParent(const CWnd& control)
{
    CRect rect;
    control.GetWindowRect(&rect);
    control.GetParent()->ScreenToClient(&rect);
    return rect;
}

// Finds a control's widget among the direct children of the window's widget by object name, the id
// in decimal, so id 1000 matches the name "1000". Nested widgets are not searched, and the result
// is null when nothing matches.
QWidget* ControlWidget(CWnd& window, UINT id)
{
    return window.Widget()->findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

// Reads one pixel of a skin bitmap so painting checks can compare the window with its source
// image. A bitmap that does not load gives a default, invalid QColor, so the comparison fails
// instead of dereferencing null.
QColor SkinPixel(UINT bitmap, int x, int y)
{
    const QImage* image = korvi::ui::SkinBitmap(bitmap);
    return image ? image->pixelColor(x, y) : QColor();
}

}  // namespace

// Each case builds a fresh environment and window for one language and checks visibility and
// place. It then reapplies the normal layout to show that the layout does not reset visibility.
// The rectangle is expected in every language, whether or not the button is shown.
TEST(MainWindowSkin, WebLinkButtonOnlyInKoreanAtItsPlace)
{
    // Only the first language code expects the button to be visible; the other four expect it
    // hidden.
    const std::pair<const char*, bool> cases[] = {
        {"1042", true}, {"1033", false}, {"1041", false}, {"1049", false}, {"2057", false}};
    for (const auto& [language, shown] : cases) {
        Environment env;
        env.SetLanguage(language);
        ObservedMainWindow window(env.Services());
        RunStartup(window, env, [&] {
            EXPECT_EQ(window.m_btnWebLink.IsWindowVisible(), shown) << language;
            EXPECT_EQ(RectInParent(window.m_btnWebLink), CRect(CPoint(761, 12), CSize(160, 27))) << language;
            EXPECT_TRUE(window.m_btnWebLink.Widget()->toolTip().isEmpty()) << "the web link has no tooltip";
            // The normal layout, applied again when extended mode ends, keeps to the language.
            window.ArrangeControls(CKorviPlayerDlg::kWindowNormal);
            EXPECT_EQ(window.m_btnWebLink.IsWindowVisible(), shown) << language;
        });
    }
}

TEST(MainWindowSkin, TooltipsAreTheSameEnglishTextsInEveryLanguage)
{
    // Tooltips keyed by language and then by button id. The map is filled inside each run and
    // compared only after every window has been built.
    std::map<LANGID, std::map<UINT, QString>> tips;
    for (const LANGID language : {1033, 1041, 1042, 1049}) {
        Environment env;
        env.SetLanguage(std::to_string(language));
        ObservedMainWindow window(env.Services());
        RunStartup(window, env, [&] {
            // Confirms that the language setting took effect; without this, every run could
            // quietly use one language and the final comparison would prove nothing.
            ASSERT_EQ(window.GetLanguage(), language);
            for (UINT id : kButtonIds) {
                QWidget* button = ControlWidget(window, id);
                ASSERT_NE(button, nullptr) << id;
                tips[language][id] = button->toolTip();
            }
        });
    }
    // The run under 1033 is the reference that the specific texts and the other languages are
    // checked against.
    const std::map<UINT, QString> english = tips[1033];
    EXPECT_EQ(english.at(IDC_PLAY), "Play");
    EXPECT_EQ(english.at(IDC_DELETE), "Delete");
    EXPECT_EQ(english.at(IDC_CHECK_ALL), "Delete") << "check all shares the Delete button's tooltip";
    EXPECT_EQ(english.at(IDC_MUTE), "Volume");
    EXPECT_EQ(english.at(IDC_MAP_CLOSE), "Map Close");
    EXPECT_EQ(english.at(IDC_CAMERA_FRONT), "F");
    // Exactly two of the collected buttons, the map and web link buttons, have an empty tooltip.
    // An empty tooltip on any other button, or text on either of these two, fails.
    for (const auto& [id, tip] : english)
        EXPECT_EQ(tip.isEmpty(), id == IDC_MAP || id == IDC_WEB_LINK) << id;
    // Whole-map equality, so every button in each other language must carry the same text as under
    // 1033.
    for (const LANGID language : {1041, 1042, 1049})
        EXPECT_EQ(tips[language], english) << language;
}

TEST(MainWindowSkin, DisabledMuteButtonShowsItsPressedImage)
{
    Environment env;
    ObservedMainWindow window(env.Services());
    RunStartup(window, env, [&] {
        // A pixel where the resting (223) and pressed (225) images differ.
        const QImage* resting = korvi::ui::SkinBitmap(223);
        const QImage* pressed = korvi::ui::SkinBitmap(225);
        ASSERT_TRUE(resting && pressed);
        QPoint differing(-1, -1);
        // Scans row by row and stops at the first pixel that differs, using the pressed image's
        // size for both images.
        for (int y = 0; y < pressed->height() && differing.x() < 0; ++y)
            for (int x = 0; x < pressed->width() && differing.x() < 0; ++x)
                if (resting->pixel(x, y) != pressed->pixel(x, y))
                    differing = QPoint(x, y);
        // Identical images would leave no pixel to tell the states apart, so the test stops here
        // rather than pass with nothing checked.
        ASSERT_GE(differing.x(), 0);

        ASSERT_TRUE(window.m_btnMute.IsWindowEnabled());
        // While enabled, the button draws the resting image; after EnableWindow(FALSE) it must
        // draw the pressed one at the same pixel.
        EXPECT_EQ(window.m_btnMute.Widget()->grab().toImage().pixelColor(differing), resting->pixelColor(differing));
        window.m_btnMute.EnableWindow(FALSE);
        EXPECT_EQ(window.m_btnMute.Widget()->grab().toImage().pixelColor(differing), pressed->pixelColor(differing));
    });
}

TEST(MainWindowSkin, SlidersStartAtTheirValuesAndTheOutputAtHalfVolume)
{
    Environment env;
    // Presets an output volume that differs from the expected one, so the later check shows that
    // startup wrote the volume rather than left it alone.
    env.services.system.waveOut().SetVolume(0x12341234);
    ObservedMainWindow window(env.Services());
    RunStartup(window, env, [&] {
        struct Expected {
            CRyxImageSlider* slider;
            int min, max, pos;
        };
        // Range and starting position of each slider. For example, brightness runs from -150 to
        // 150 and starts centred at 0.
        const Expected sliders[] = {
            {&window.m_sliderSpeed, 1, 9, 5},
            {&window.m_sliderVolume, 0, 99, 50},
            {&window.m_sliderBrightness, -150, 150, 0},
        };
        for (const Expected& e : sliders) {
            EXPECT_EQ(e.slider->GetRangeMin(), e.min) << e.slider->GetDlgCtrlID();
            EXPECT_EQ(e.slider->GetRangeMax(), e.max) << e.slider->GetDlgCtrlID();
            EXPECT_EQ(e.slider->GetPos(), e.pos) << e.slider->GetDlgCtrlID();
        }
        EXPECT_EQ(window.m_sliderPosition.GetPos(), 0);
        // All four sliders, the position slider included, start with the mouse wheel turned off.
        for (CRyxImageSlider* s :
             {&window.m_sliderPosition, &window.m_sliderSpeed, &window.m_sliderVolume, &window.m_sliderBrightness})
            EXPECT_EQ(s->m_bWheelEnabled, 0) << s->GetDlgCtrlID();
        EXPECT_EQ(env.services.system.waveOut().Volume(), 0x7FFF7FFFu);
        EXPECT_TRUE(window.m_btnMute.IsWindowEnabled());
        EXPECT_EQ(window.m_btnMute.GetCheck(), 0);
        EXPECT_EQ(window.m_btnMute.m_nKind, CRyxSkinButton::kCheckBox);
    });
}

TEST(MainWindowSkin, ModelBoxShowsTheStoredModel)
{
    // Stored model types paired with the expected text. With no stored value the environment's
    // default applies. Types 1 and 2 select the matching entry, while no value and type 3 leave
    // nothing selected, so the text stays empty.
    const std::pair<std::optional<DWORD>, QString> cases[] = {
        {{}, QString()}, {1u, "KX1"}, {2u, "KX2"}, {3u, QString()}};
    for (const auto& [stored, shown] : cases) {
        Environment env;
        if (stored)
            env.SetModelType(*stored);
        ObservedMainWindow window(env.Services());
        // shown is captured through an init-capture because C++17 lambdas cannot capture a
        // structured binding directly.
        RunStartup(window, env, [&, &shown = shown] {
            // The combo must be the object registered under IDC_MODEL_BOX, so code that looks it
            // up by id reaches this member.
            ASSERT_EQ(window.GetDlgItem(IDC_MODEL_BOX), &window.m_comboModel);
            EXPECT_EQ(RectInParent(window.m_comboModel), CRect(CPoint(148, 12), CSize(92, 28)));
            // The box always holds two entries, whatever type is stored.
            ASSERT_EQ(window.m_comboModel.GetCount(), 2);
            const int selection = window.m_comboModel.GetCurSel();
            QString text;
            // GetCurSel gives a negative value when nothing is selected; text then stays a null
            // QString, which equals the expected QString().
            if (selection >= 0)
                window.m_comboModel.GetLBText(selection, text);
            EXPECT_EQ(text, shown) << window.m_nModelType;
        });
    }
}

TEST(MainWindowSkin, NormalLayoutPlacesTheControlsAndFollowsTheMapState)
{
    Environment env;
    ObservedMainWindow window(env.Services());
    RunStartup(window, env, [&] {
        EXPECT_EQ(RectInParent(window.m_videoWindow), CRect(CPoint(3, 78), CSize(688, 387)));
        EXPECT_EQ(window.m_videoWindow.GetWindowText(), "Video window1");
        // Created at (39, 477) by the skin, moved by the layout.
        EXPECT_EQ(RectInParent(window.m_sliderPosition), CRect(CPoint(30, 474), CSize(391, 20)));
        EXPECT_EQ(RectInParent(window.m_btnPlay), CRect(CPoint(535, 475), CSize(37, 28)));
        EXPECT_EQ(RectInParent(window.m_btnCheckAll), CRect(CPoint(977, 107), CSize(25, 19)));
        EXPECT_EQ(RectInParent(window.m_staticElapsed), CRect(CPoint(40, 494), CSize(50, 13)));
        // Before the map state changes, both map buttons sit with their top at y 639.
        EXPECT_EQ(RectInParent(window.m_btnMap).top, 639);
        EXPECT_EQ(RectInParent(window.m_btnMapClose).top, 639);
        // Every control is found by its id, as the window's handlers and the tests find them.
        EXPECT_EQ(ControlWidget(window, IDC_PLAY), window.m_btnPlay.Widget());
        EXPECT_EQ(ControlWidget(window, IDC_RECORDINGS_LIST), window.m_listRecordings.Widget());

        // Sets the small map state and foreign bitmaps, then reapplies the normal layout. This
        // checks that the layout moves both buttons to y 441 and restores the button's own bitmaps
        // 160, 163 and 161 rather than keeping those set here.
        window.m_nMapState = CKorviPlayerDlg::kMapSmall;
        window.m_btnMap.SetBitmaps(285, 287, 286, 285, 285);  // as the full-window map leaves it
        window.ArrangeControls(CKorviPlayerDlg::kWindowNormal);
        EXPECT_EQ(RectInParent(window.m_btnMap), CRect(CPoint(937, 441), CSize(36, 22)));
        EXPECT_EQ(RectInParent(window.m_btnMapClose), CRect(CPoint(973, 441), CSize(37, 22)));
        EXPECT_EQ(window.m_btnMap.m_bmpNormal.ResourceId(), 160u);
        EXPECT_EQ(window.m_btnMap.m_bmpPressed.ResourceId(), 163u);
        EXPECT_EQ(window.m_btnMap.m_bmpHover.ResourceId(), 161u);
    });
}

TEST(MainWindowSkin, RecordingsListHasItsColumnsAndTheSkinnedScrollBar)
{
    Environment env;
    ObservedMainWindow window(env.Services());
    RunStartup(window, env, [&] {
        CConfigListCtrl& list = window.m_listRecordings;
        // Expected widths of the six columns; the last two are zero wide and take no room on
        // screen.
        const int widths[] = {184, 51, 47, 26, 0, 0};
        ASSERT_EQ(list.GetColumnCount(), 6);
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(list.GetColumnWidth(c), widths[c]) << c;
        EXPECT_EQ(RectInParent(list).TopLeft(), CPoint(695, 126));
        ASSERT_NE(list.VerticalScrollbar(), nullptr);
        // The scroll bar is its own window, sharing the list's top at 126, with its left edge at x
        // 1003.
        EXPECT_EQ(RectInParent(*list.VerticalScrollbar()), CRect(CPoint(1003, 126), CSize(18, 508)));
        // A full list shows the bar; the row the window plays is the list's playing row.
        for (int row = 0; row < 40; ++row) {
            list.InsertItem(row, QStringLiteral("20260314_0815%1_NOR_F.MP4").arg(row, 2, 10, QChar('0')));
            list.SetCheckCell(row, new CCellCheckBox());
        }
        list.VerticalScrollbar()->Refresh();
        EXPECT_TRUE(list.VerticalScrollbar()->IsWindowVisible());
        // Only the window's current row is set, with no call on the list, yet row 2 must be drawn
        // differently in the grab that follows.
        window.m_nCurrentRow = 2;
        const QImage shown = list.Widget()->grab().toImage();
        CRect playing;
        list.GetItemRect(2, &playing, LVIR_BOUNDS);
        // Searches the first 184 pixels of row 2, the name column's width, for any pixel with red
        // above 200 and blue below 80; one such pixel is enough.
        bool orange = false;
        for (int x = playing.left; x < playing.left + 184 && !orange; ++x)
            for (int y = playing.top; y < playing.bottom && !orange; ++y)
                orange = shown.pixelColor(x, y).red() > 200 && shown.pixelColor(x, y).blue() < 80;
        EXPECT_TRUE(orange) << "the playing row's name is drawn in the playing colour";
    });
}

TEST(MainWindowSkin, PaintsTheBackgroundTheMapStripAndTheGraph)
{
    Environment env;
    ObservedMainWindow window(env.Services());
    RunStartup(window, env, [&] {
        QImage shown = window.Widget()->grab().toImage();
        ASSERT_EQ(shown.size(), QSize(1022, 682));
        // Background where no control covers it, the video area included: the video window
        // paints nothing until a recording plays.
        for (const QPoint p : {QPoint(60, 30), QPoint(346, 240), QPoint(20, 600), QPoint(560, 660)})
            EXPECT_EQ(shown.pixelColor(p), SkinPixel(IDB_MAIN_BACKGROUND, p.x(), p.y())) << p.x() << "," << p.y();
        // Window point (700, 640) shows strip pixel (5, 5), so an unscaled strip has its origin at
        // (695, 635).
        EXPECT_EQ(shown.pixelColor(700, 640), SkinPixel(IDB_MAP_STRIP, 5, 5));

        // The G-sensor graph is drawn with green as its see-through colour.
        QImage graph(4, 4, QImage::Format_RGB32);
        graph.fill(QColor(0, 255, 0));
        graph.setPixelColor(1, 1, QColor(250, 10, 10));
        window.m_bmpGraph.SetImage(graph);
        window.Invalidate();
        shown = window.Widget()->grab().toImage();
        EXPECT_EQ(shown.pixelColor(42, 532), QColor(250, 10, 10));
        EXPECT_EQ(shown.pixelColor(41, 531), SkinPixel(IDB_MAIN_BACKGROUND, 41, 531));

        // The mode field is set directly and the window repainted without ArrangeControls, so
        // painting itself must read m_nWindowMode.
        window.m_nWindowMode = CKorviPlayerDlg::kWindowExtended;
        window.Invalidate();
        shown = window.Widget()->grab().toImage();
        EXPECT_EQ(shown.pixelColor(60, 30), QColor(0, 0, 0)) << "extended mode has a black background";
        EXPECT_NE(shown.pixelColor(42, 532), QColor(250, 10, 10)) << "and no graph";
    });
}
