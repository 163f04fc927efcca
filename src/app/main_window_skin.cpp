// The main window's looks: its skinned controls bound and dressed at start-up, the normal layout,
// and the painting of the skin background.
#include "app/korvi_player_dlg.h"

#include "app/main_window_button_looks.h"
#include "app/widget_video_surface.h"
#include "catalogue/recording_row.h"
#include "platform/sys/wave_out.h"
#include "platform/ui/cdc.h"
#include "playback/dshow_graph.h"
#include "skin/blit.h"
#include "skin/ryx_file_list_verticle_scrollbar.h"

#include <initializer_list>
#include <iterator>
#include <set>

using namespace korvi::app;

namespace {

// The buttons and the members bound to them; their looks are in main_window_button_looks.cpp.
struct SkinButton {
    // The dialog control id that the member is bound to and whose look MainWindowButtonLook finds.
    UINT id;
    // A pointer to member, so one table can bind, dress and list every button for this window.
    CRyxSkinButton CKorviPlayerDlg::*button;
};

// The table drives DoDataExchange, InitSkinControls and NormalLayoutControls. A row added here is
// bound, dressed and shown or hidden with the normal layout, the web link aside. InitSkinControls
// dereferences MainWindowButtonLook(id) unchecked, so each id listed needs a look there.
const SkinButton kButtons[] = {
    {IDC_MINIMIZE, &CKorviPlayerDlg::m_btnMinimize},
    {IDC_CLOSE, &CKorviPlayerDlg::m_btnClose},
    {IDC_SETTINGS, &CKorviPlayerDlg::m_btnSettings},
    {IDC_REWIND, &CKorviPlayerDlg::m_btnRewind},
    {IDC_FORWARD, &CKorviPlayerDlg::m_btnForward},
    {IDC_PLAY, &CKorviPlayerDlg::m_btnPlay},
    {IDC_PREV, &CKorviPlayerDlg::m_btnPrev},
    {IDC_NEXT, &CKorviPlayerDlg::m_btnNext},
    {IDC_FLIP, &CKorviPlayerDlg::m_btnFlip},
    {IDC_MIRROR, &CKorviPlayerDlg::m_btnMirror},
    {IDC_CAPTURE, &CKorviPlayerDlg::m_btnCapture},
    {IDC_EXTEND, &CKorviPlayerDlg::m_btnExtend},
    {IDC_FOLDER, &CKorviPlayerDlg::m_btnFolder},
    {IDC_CALENDAR, &CKorviPlayerDlg::m_btnCalendar},
    {IDC_SAVE, &CKorviPlayerDlg::m_btnSave},
    {IDC_DELETE, &CKorviPlayerDlg::m_btnDelete},
    {IDC_CHECK_ALL, &CKorviPlayerDlg::m_btnCheckAll},
    {IDC_KIND_ALL, &CKorviPlayerDlg::m_btnKindAll},
    {IDC_KIND_NORMAL, &CKorviPlayerDlg::m_btnKindNormal},
    {IDC_KIND_EVENT, &CKorviPlayerDlg::m_btnKindEvent},
    {IDC_KIND_MOTION, &CKorviPlayerDlg::m_btnKindMotion},
    {IDC_CAMERA_ALL, &CKorviPlayerDlg::m_btnCameraAll},
    {IDC_CAMERA_FRONT, &CKorviPlayerDlg::m_btnCameraFront},
    {IDC_CAMERA_REAR, &CKorviPlayerDlg::m_btnCameraRear},
    {IDC_MAP, &CKorviPlayerDlg::m_btnMap},
    {IDC_MAP_CLOSE, &CKorviPlayerDlg::m_btnMapClose},
    {IDC_MUTE, &CKorviPlayerDlg::m_btnMute},
    {IDC_WEB_LINK, &CKorviPlayerDlg::m_btnWebLink},
};

// Channel, filled channel, thumb, pressed thumb, focused thumb.
struct SkinSlider {
    // The dialog control id the slider member is bound to.
    UINT id;
    // A pointer to member, as for the buttons, so the same loops serve all four sliders.
    CRyxImageSlider CKorviPlayerDlg::*slider;
    // Passed to SetBitmaps in this order, and also gathered by StartupBitmapIds.
    UINT bitmaps[5];
};

// Each slider repeats one id for its three thumb states, so five entries give three distinct
// bitmaps.
const SkinSlider kSliders[] = {
    {IDC_POSITION_SLIDER, &CKorviPlayerDlg::m_sliderPosition, {209, 210, 213, 213, 213}},
    {IDC_SPEED_SLIDER, &CKorviPlayerDlg::m_sliderSpeed, {267, 215, 218, 218, 218}},
    {IDC_VOLUME_SLIDER, &CKorviPlayerDlg::m_sliderVolume, {268, 216, 219, 219, 219}},
    {IDC_BRIGHTNESS_SLIDER, &CKorviPlayerDlg::m_sliderBrightness, {266, 214, 217, 217, 217}},
};

// The web link button shows only while m_language equals this value, both at start-up and when the
// normal layout is restored.
constexpr LANGID kLanguageWithWebLink = 1042;
// Its right edge is at 761 + 160 = 921 and its bottom at 12 + 27 = 39.
const CRect kWebLinkRect(CPoint(761, 12), CSize(160, 27));

// The chip and inset backgrounds are set on the time and name labels and are listed among the
// start-up bitmaps.
constexpr UINT IDB_ELAPSED_CHIP = 293;
constexpr UINT IDB_DURATION_CHIP = 294;
constexpr UINT IDB_FILE_NAME_INSET = 312;
// Dark text drawn over the chip images.
constexpr COLORREF kTimeTextColour = RGB(0x21, 0x22, 0x24);
// Eleven-pixel bold text inside chips 13 pixels high.
constexpr int kTimeTextHeight = 11;
constexpr COLORREF kFileNameColour = RGB(0x92, 0x92, 0x92);
// Pixels of this colour in the G-sensor graph are left out when OnPaint draws it. The telemetry
// file draws with the same key.
constexpr COLORREF kGraphKey = RGB(0, 255, 0);

constexpr DWORD kHalfVolumeBothChannels = 0x7FFF7FFF;  // right channel in the high word, left in the low

}  // namespace

// Every bitmap id the window uses at start-up, gathered into a std::set so repeats count once,
// then returned in ascending order. For example, the position slider's five entries add only three
// ids.
std::vector<UINT> CKorviPlayerDlg::StartupBitmapIds()
{
    // The icon and the images InitSkinControls loads or sets on its labels.
    std::set<UINT> ids = {IDI_MAIN_ICON,    IDB_MAIN_BACKGROUND, IDB_MAP_STRIP,
                          IDB_ELAPSED_CHIP, IDB_DURATION_CHIP,   IDB_FILE_NAME_INSET};
    // Each button look carries its own set of images.
    for (const ButtonLook& look : MainWindowButtonLooks())
        ids.insert(std::begin(look.bitmaps), std::end(look.bitmaps));
    for (const SkinSlider& s : kSliders)
        ids.insert(std::begin(s.bitmaps), std::end(s.bitmaps));
    // The combo box faces and the scroll bar parts, taken from those classes' own constants.
    for (UINT other : {CRYXComboBoxModel::kFaceNormal, CRYXComboBoxModel::kFaceHovered, CRYXComboBoxModel::kFaceDropped,
                       CRYXComboBoxModel::kItemBackground, CRyxFileListVerticleScrollbar::kUpArrow,
                       CRyxFileListVerticleScrollbar::kThumb, CRyxFileListVerticleScrollbar::kTrackRow,
                       CRyxFileListVerticleScrollbar::kDownArrow})
        ids.insert(other);
    // std::set iterates in ascending order, so the vector comes back sorted and without
    // duplicates.
    return {ids.begin(), ids.end()};
}

// Binds each member to the dialog control with its id. InitSkinControls then moves, dresses and
// sizes these same members.
void CKorviPlayerDlg::DoDataExchange()
{
    m_listRecordings.SubclassDlgItem(IDC_RECORDINGS_LIST, this);
    for (const SkinButton& b : kButtons)
        (this->*b.button).SubclassDlgItem(b.id, this);
    for (const SkinSlider& s : kSliders)
        (this->*s.slider).SubclassDlgItem(s.id, this);
    m_staticElapsed.SubclassDlgItem(IDC_ELAPSED, this);
    m_staticDuration.SubclassDlgItem(IDC_DURATION, this);
    m_staticFileName.SubclassDlgItem(IDC_FILE_NAME, this);
}

// Dresses and places the controls once the language is set. It also puts the output volume and the
// sliders at their starting values.
void CKorviPlayerDlg::InitSkinControls()
{
    // The language is known now: the images that carry words are taken in it.
    m_bmpBackground.LoadBitmap(IDB_MAIN_BACKGROUND);
    m_bmpMapStrip.LoadBitmap(IDB_MAP_STRIP);

    // The window's size is fixed before any control is placed on it.
    CRect rect;
    GetWindowRect(&rect);
    // The same fixed size is recorded in m_rcNormal each time the normal layout is arranged.
    MoveWindow(rect.left, rect.top, kMainWindowWidth, kMainWindowHeight);

    // The video window; the playback engine renders into it.
    m_videoWindow.Create(QStringLiteral("Video window1"), WS_CHILD | SS_BLACKRECT, CRect(3, 78, 690, 464), this,
                         IDC_VIDEO_WINDOW);
    // It is created at 687 x 386 from (3, 78); the normal layout later moves it to 688 x 387 at
    // the same corner.
    m_videoWindow.ShowWindow(SW_SHOW);
    // The brightness filter is wanted by default; opening a recording decides again.
    m_player.Attach(std::make_shared<korvi::app::WidgetVideoSurface>(m_videoWindow.Widget()));
    m_player.m_bUseBrightnessFilter = 1;

    for (const SkinButton& b : kButtons) {
        // The look is dereferenced unchecked, so every id in kButtons needs one.
        DressButton(this->*b.button, *MainWindowButtonLook(b.id));
    }
    m_btnWebLink.MoveWindow(kWebLinkRect);
    // Hidden in every language but one.
    m_btnWebLink.ShowWindow(m_language == kLanguageWithWebLink ? SW_SHOW : SW_HIDE);

    // Sliders: the mouse wheel must not move them.
    m_sliderPosition.MoveWindow(39, 477, 391, 20);
    // Each slider gets its five images in table order: channel, fill, then the three thumb states.
    for (const SkinSlider& s : kSliders) {
        CRyxImageSlider& slider = this->*s.slider;
        slider.SetBitmaps(s.bitmaps[0], s.bitmaps[1], s.bitmaps[2], s.bitmaps[3], s.bitmaps[4]);
        slider.m_bWheelEnabled = 0;
    }
    // The range is set only when a recording opens, so the thumb starts at the left.
    m_sliderPosition.SetPos(0);

    // The time labels' text fits their 50 x 13 chips with room on both sides.
    m_staticElapsed.SetFontHeight(kTimeTextHeight);
    m_staticElapsed.SetFontWeight(FW_BOLD);
    m_staticDuration.SetFontHeight(kTimeTextHeight);
    m_staticDuration.SetFontWeight(FW_BOLD);
    m_staticElapsed.SetBackgroundBitmap(IDB_ELAPSED_CHIP);
    m_staticElapsed.m_crText = kTimeTextColour;
    // A transparent background lets the chip bitmap show behind the text.
    m_staticElapsed.m_crBackground = CRyxStaticTrans::kTransparent;
    m_staticDuration.SetBackgroundBitmap(IDB_DURATION_CHIP);
    m_staticDuration.m_crText = kTimeTextColour;
    m_staticDuration.m_crBackground = CRyxStaticTrans::kTransparent;
    m_staticFileName.SetBackgroundBitmap(IDB_FILE_NAME_INSET);
    m_staticFileName.m_crText = kFileNameColour;
    m_staticFileName.m_crBackground = CRyxStaticTrans::kTransparent;
    // The normal layout shows this label only while its text is not empty, so an empty name keeps
    // it hidden.
    m_staticFileName.SetWindowText(QString());

    // The model box; no selection while no model is chosen.
    m_comboModel.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                        CRect(CPoint(148, 12), CSize(92, 28)), this, IDC_MODEL_BOX);
    m_comboModel.AddString(QStringLiteral("KX1"));
    m_comboModel.AddString(QStringLiteral("KX2"));
    // m_nModelType counts from 1: model 1 selects "KX1" at index 0, and 0 gives -1, which clears
    // the selection.
    m_comboModel.SetCurSel(m_nModelType - 1);

    // The recordings list with its columns and its skinned scroll bar.
    m_listRecordings.MoveWindow(695, 126, 308, 508);
    korvi::catalogue::InsertRecordingColumns(m_listRecordings);
    // The list asks for the playing row through this query, which gives -1 while nothing plays.
    m_listRecordings.SetPlayingRowQuery([this] { return m_nCurrentRow; });
    m_listRecordings.CreateVerticalScrollbar();
    // The layout is updated after the scroll bar exists, so the bar is taken into account.
    m_listRecordings.UpdateLayout();

    // Volume: half way, and the output at half on both channels, not muted.
    m_sliderVolume.SetRange(0, 99);
    // Fifty on the 0 to 99 range matches the half volume sent to the wave output on the next line.
    m_sliderVolume.SetPos(50);
    waveOutSetVolume(nullptr, kHalfVolumeBothChannels);
    m_btnMute.EnableWindow(TRUE);
    // Unchecked matches the unmuted output just set.
    m_btnMute.SetCheck(0);

    // Speed in the middle of its nine steps; brightness unchanged.
    m_sliderSpeed.SetRange(1, 9);
    // Five is the middle of 1 to 9, four steps on each side; opening a recording puts it back
    // there.
    m_sliderSpeed.SetPos(5);
    // Zero on the symmetric range leaves the picture's brightness as it is.
    m_sliderBrightness.SetRange(-150, 150);
    m_sliderBrightness.SetPos(0);
}

// Shows every normal-layout control, then lets the scroll bar decide whether it is needed.
void CKorviPlayerDlg::ShowNormalControls()
{
    for (CWnd* control : NormalLayoutControls())
        control->ShowWindow(SW_SHOW);
    if (CRyxFileListVerticleScrollbar* scrollbar = m_listRecordings.VerticalScrollbar())
        scrollbar->Refresh();  // shown only when the list has more rows than it shows
}

// Hides every normal-layout control except one; nullptr hides them all. The web link and the file
// name label are not in the list, so callers hide those themselves.
void CKorviPlayerDlg::HideControls(const CWnd* except)
{
    for (CWnd* control : NormalLayoutControls()) {
        if (control != except)
            control->ShowWindow(SW_HIDE);
    }
    if (CWnd* scrollbar = m_listRecordings.VerticalScrollbar())
        scrollbar->ShowWindow(SW_HIDE);
}

// Every control the normal layout shows, the web link aside: the other layouts hide them in turn.
std::vector<CWnd*> CKorviPlayerDlg::NormalLayoutControls()
{
    // The file name label and the video window are not included; each layout shows or hides them
    // on its own.
    std::vector<CWnd*> controls = {&m_listRecordings, &m_comboModel,       &m_sliderPosition, &m_sliderSpeed,
                                   &m_sliderVolume,   &m_sliderBrightness, &m_staticElapsed,  &m_staticDuration};
    for (const SkinButton& b : kButtons) {
        if (b.id != IDC_WEB_LINK)
            controls.push_back(&(this->*b.button));
    }
    return controls;
}

// Only the extended, full-map and normal modes change anything; any other value leaves the layout
// as it is.
void CKorviPlayerDlg::ArrangeControls(int mode)
{
    if (mode == kWindowExtended) {
        ArrangeExtended();
        return;
    }
    if (mode == kMapFull) {
        ArrangeFullMap();
        return;
    }
    // Any mode other than the three handled leaves the controls where they are.
    if (mode != kWindowNormal)
        return;
    // Back from another layout everything shows again; the name shows while a recording is open.
    ShowNormalControls();
    m_videoWindow.ShowWindow(SW_SHOW);
    // An empty name means no recording is open, so the label stays hidden.
    m_staticFileName.ShowWindow(m_staticFileName.GetWindowText().isEmpty() ? SW_HIDE : SW_SHOW);

    CRect rect;
    GetWindowRect(&rect);
    // The window keeps its current corner and takes the fixed size set at start-up.
    m_rcNormal = CRect(rect.TopLeft(), CSize(kMainWindowWidth, kMainWindowHeight));

    // The coordinates below are client positions on the background bitmap that OnEraseBkgnd draws.
    m_videoWindow.MoveWindow(3, 78, 688, 387);
    m_btnSettings.MoveWindow(247, 12, 37, 28);
    m_comboModel.MoveWindow(148, 12, 92, 28);
    m_btnMinimize.MoveWindow(937, 12, 36, 28);
    m_btnClose.MoveWindow(973, 12, 37, 28);
    m_btnFlip.MoveWindow(544, 53, 36, 22);
    m_btnMirror.MoveWindow(577, 53, 36, 22);
    m_btnCapture.MoveWindow(611, 53, 34, 22);
    m_btnExtend.MoveWindow(645, 53, 36, 22);
    m_btnFolder.MoveWindow(871, 53, 36, 22);
    m_btnCalendar.MoveWindow(907, 53, 36, 22);
    m_btnSave.MoveWindow(940, 53, 34, 22);
    m_btnDelete.MoveWindow(974, 53, 36, 22);
    m_btnCheckAll.MoveWindow(977, 107, 25, 19);
    m_btnKindAll.MoveWindow(695, 78, 40, 29);
    m_btnKindNormal.MoveWindow(735, 78, 40, 29);
    m_btnKindEvent.MoveWindow(775, 78, 40, 29);
    m_btnKindMotion.MoveWindow(815, 78, 40, 29);
    m_btnCameraAll.MoveWindow(900, 78, 40, 29);
    m_btnCameraFront.MoveWindow(940, 78, 40, 29);
    m_btnCameraRear.MoveWindow(980, 78, 40, 29);
    m_btnRewind.MoveWindow(450, 475, 36, 28);
    m_btnForward.MoveWindow(486, 475, 37, 28);
    m_btnPlay.MoveWindow(535, 475, 37, 28);
    m_btnPrev.MoveWindow(584, 475, 36, 28);
    m_btnNext.MoveWindow(620, 475, 37, 28);
    // The map buttons sit on the map strip, which rises with the small map.
    const int mapButtonsY = m_nMapState == kMapSmall ? 441 : 639;
    // With the small map the buttons sit at 441, otherwise at 639, which is 198 pixels lower.
    // OnEraseBkgnd draws the strip 4 pixels above each, at 437 and 635.
    m_btnMap.MoveWindow(937, mapButtonsY, 36, 22);
    m_btnMapClose.MoveWindow(973, mapButtonsY, 37, 22);
    m_btnMute.MoveWindow(451, 581, 22, 16);
    // This differs from the (39, 477) used at start-up; each return to this layout moves it here.
    m_sliderPosition.MoveWindow(30, 474, 391, 20);
    m_sliderSpeed.MoveWindow(477, 544, 179, 15);
    m_sliderVolume.MoveWindow(477, 582, 179, 15);
    m_sliderBrightness.MoveWindow(477, 620, 179, 15);
    m_staticElapsed.MoveWindow(40, 494, 50, 13);
    m_staticDuration.MoveWindow(364, 494, 50, 13);
    m_staticFileName.MoveWindow(255, 57, 200, 15);

    // The full-window map gives the Map button other images; this layout restores them.
    m_btnMap.SetBitmaps(160, 163, 161, 160, 160);
    m_btnMap.SetTooltipText(QString::fromLatin1(MainWindowButtonLook(IDC_MAP)->tooltip));
    // The other layouts hide the link, so it is shown again here under the same language test.
    m_btnWebLink.ShowWindow(m_language == kLanguageWithWebLink ? SW_SHOW : SW_HIDE);
}

// Fills the client area with the video at 16:9 and hides the normal controls. A few are still
// placed relative to the client size.
void CKorviPlayerDlg::ArrangeExtended()
{
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    m_videoWindow.MoveWindow(ExtendedVideoRect(w, h));
    m_videoWindow.ShowWindow(SW_SHOW);
    // The graph repaints after the window moves so the picture is drawn at its new size.
    if (CDShowGraph* graph = m_player.GetGraph())
        graph->RepaintVideo();

    HideControls(nullptr);
    m_btnWebLink.ShowWindow(SW_HIDE);
    m_staticFileName.ShowWindow(SW_HIDE);
    // The map gets an empty rectangle as well as being hidden.
    m_mapView.MoveWindow(CRect());
    m_mapView.ShowWindow(SW_HIDE);

    // Placed but hidden: the floating panels carry the working twins.
    m_btnSettings.MoveWindow(w - 94, h - 36, 37, 28);
    m_btnExtend.MoveWindow(w - 56, 7, 36, 22);
    m_btnRewind.MoveWindow(w - 550, h - 36, 36, 28);
    m_btnForward.MoveWindow(w - 514, h - 36, 37, 28);
    m_btnPlay.MoveWindow(w - 465, h - 36, 37, 28);
    m_btnPrev.MoveWindow(w - 416, h - 36, 36, 28);
    m_btnNext.MoveWindow(w - 380, h - 36, 37, 28);
    m_btnMute.MoveWindow(w - 319, h - 32, 22, 16);
    // The position slider stretches with the window: a width of 1920 gives 1920 - 599 = 1321
    // pixels.
    m_sliderPosition.MoveWindow(20, h - 39, w - 599, 20);
    m_sliderVolume.MoveWindow(w - 291, h - 31, 181, 15);
    // The volume slider takes other channel and fill images in this layout.
    m_sliderVolume.SetBitmaps(296, 297, 219, 219, 219);
}

// The largest 16:9 rectangle that fits, centred, using integer division. For 1920 x 1200: k = 120,
// 9k = 1080 fits, giving (0, 60) 1920 x 1080. For 1920 x 1000: 1080 does not fit, so j = 111,
// giving (72, 0) 1776 x 1000.
CRect CKorviPlayerDlg::ExtendedVideoRect(int width, int height)
{
    const int k = width / 16;
    if (height >= 9 * k)
        return CRect(CPoint(0, (height - 9 * k) / 2), CSize(width, 9 * k));
    const int j = height / 9;
    return CRect(CPoint((width - 16 * j) / 2, 0), CSize(16 * j, height));
}

// Only the top bar shows: settings, model box, minimize, close and the map button, with the map
// filling the rest.
void CKorviPlayerDlg::ArrangeFullMap()
{
    m_videoWindow.ShowWindow(SW_HIDE);
    HideControls(nullptr);
    m_btnWebLink.ShowWindow(SW_HIDE);
    m_staticFileName.ShowWindow(SW_HIDE);

    m_btnSettings.MoveWindow(247, 12, 37, 28);
    m_comboModel.MoveWindow(148, 12, 92, 28);
    m_btnMinimize.MoveWindow(937, 12, 36, 28);
    m_btnClose.MoveWindow(973, 12, 37, 28);
    for (CWnd* shown : std::initializer_list<CWnd*>{&m_btnSettings, &m_comboModel, &m_btnMinimize, &m_btnClose})
        shown->ShowWindow(SW_SHOW);

    // The map button gets other images and no tooltip here; the normal layout restores both.
    m_btnMap.SetBitmaps(285, 287, 286, 285, 285);
    m_btnMap.SetTooltipText(QString());
    // It moves up into the top bar, beside the settings button.
    m_btnMap.MoveWindow(897, 12, 37, 28);
    m_btnMap.ShowWindow(SW_SHOW);

    m_mapView.MoveWindow(2, 48, 1017, 615);
    m_mapView.ShowWindow(SW_SHOW);
}

// Outside the normal mode the client area is filled black. In normal mode the skin bitmap is drawn
// at its own size, with the map strip at 437 for the small map or 635 for no map. The full-map
// state draws no strip. Returning TRUE means the default erase does not run.
BOOL CKorviPlayerDlg::OnEraseBkgnd(CDC* dc)
{
    if (m_nWindowMode != kWindowNormal) {
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(client, RGB(0, 0, 0));
        return TRUE;
    }
    const CSize size = m_bmpBackground.GetSize();
    korvi::skin::BlitBitmap(*dc, 0, 0, size.cx, size.cy, m_bmpBackground);
    const CSize strip = m_bmpMapStrip.GetSize();
    if (m_nMapState == kMapSmall)
        korvi::skin::BlitBitmap(*dc, 695, 437, strip.cx, strip.cy, m_bmpMapStrip);
    else if (m_nMapState == kMapNone)
        korvi::skin::BlitBitmap(*dc, 695, 635, strip.cx, strip.cy, m_bmpMapStrip);
    return TRUE;
}

void CKorviPlayerDlg::OnPaint()
{
    CPaintDC dc(this);
    if (CDShowGraph* graph = m_player.GetGraph()) {
        // The video is painted only while the graph runs and the window exists.
        if (graph->GetState() == CDShowGraph::kRunning && m_videoWindow.IsWindow())
            graph->PaintVideo(dc.Painter());
        // A repaint is asked for in every graph state, not only while running.
        graph->RepaintVideo();
    }
    // The graph bitmap is drawn only in the normal mode and only once DrawGSensorGraph has loaded
    // it.
    if (m_nWindowMode == kWindowNormal && !m_bmpGraph.IsNull()) {
        const CSize size = m_bmpGraph.GetSize();
        // The same point (41, 531) that DrawGSensorGraph uses, keyed on kGraphKey.
        korvi::skin::TransparentBitmap(dc, 41, 531, size.cx, size.cy, m_bmpGraph, 0, 0, size.cx, size.cy, kGraphKey);
    }
    // The sliders need no invalidation here: child windows are painted over their parent's
    // paint, never under it.
}
