/*
 * Builds the extended-mode control panel along the bottom edge: transport buttons, position and
 * volume sliders, mute, settings, the file list toggle and the time labels. kForwarded sends six
 * buttons on as the main window's clicks. kLooks gives each button its five bitmaps and its
 * tooltip. Mute and the sliders first copy the panel's state into the main window's twin controls
 * through PanelHost, then send the main window's own message. LayoutControlPanel must run after
 * the panel is sized, because it places everything from the client's right and bottom edges and
 * then pulls in the main window's volume and mute state.
 */
#include "app/control_panel_dlg.h"

#include "app/panel_host.h"
#include "platform/sys/wave_out.h"
#include "platform/ui/cdc.h"
#include "playback/transport_values.h"
#include "skin/blit.h"

using namespace korvi::app;

namespace {

constexpr UINT IDC_PANEL_REWIND = 1071;
constexpr UINT IDC_PANEL_FORWARD = 1072;
constexpr UINT IDC_PANEL_PREV = 1074;
constexpr UINT IDC_PANEL_NEXT = 1075;
constexpr UINT IDC_PANEL_VOLUME_SLIDER = 1077;
constexpr UINT IDC_PANEL_SETTINGS = 1078;
constexpr UINT IDC_PANEL_FILE_LIST = 1081;
constexpr UINT IDB_CONTROL_PANEL_BACKGROUND = 269;
constexpr UINT IDB_TIME_CHIP = 278;
constexpr COLORREF kTimeTextColour = RGB(0x21, 0x22, 0x24);
constexpr int kTimeTextHeight = 11;
constexpr int kFileListWidth = 326;
constexpr int kFileListHeight = 587;
// With a panel whose window rect has right 1024 and bottom 700, the file list is placed at (698,
// 69), size 326 by 587.
constexpr int kFileListRise = 631;  // from the panel's bottom edge to the file list's top

// The unmuted set matches the mute button's row in kLooks, so it can be restored after the muted
// look.
constexpr UINT kUnmutedBitmaps[5] = {303, 305, 304, 303, 303};
constexpr UINT kMutedBitmaps[5] = {300, 302, 301, 300, 300};

struct Forwarded {
    UINT panelId;
    UINT mainId;
};
const Forwarded kForwarded[] = {
    {IDC_PANEL_REWIND, IDC_REWIND}, {IDC_PANEL_FORWARD, IDC_FORWARD}, {IDC_PANEL_PLAY, IDC_PLAY},
    {IDC_PANEL_PREV, IDC_PREV},     {IDC_PANEL_NEXT, IDC_NEXT},       {IDC_PANEL_SETTINGS, IDC_SETTINGS},
};

struct Look {
    UINT id;
    CRyxSkinButton CControlPanelDlg::*button;
    UINT bitmaps[5];
    const char* tooltip;
};
const Look kLooks[] = {
    {IDC_PANEL_REWIND, &CControlPanelDlg::m_btnRewind, {206, 208, 207, 206, 206}, "Rewind"},
    {IDC_PANEL_FORWARD, &CControlPanelDlg::m_btnForward, {191, 193, 192, 191, 191}, "Forward"},
    {IDC_PANEL_PLAY, &CControlPanelDlg::m_btnPlay, {200, 202, 201, 200, 200}, "Play"},
    {IDC_PANEL_PREV, &CControlPanelDlg::m_btnPrev, {203, 205, 204, 203, 203}, "Prev"},
    {IDC_PANEL_NEXT, &CControlPanelDlg::m_btnNext, {194, 196, 195, 194, 194}, "Next"},
    {IDC_PANEL_MUTE, &CControlPanelDlg::m_btnMute, {303, 305, 304, 303, 303}, "Volume"},
    {IDC_PANEL_SETTINGS, &CControlPanelDlg::m_btnSettings, {308, 310, 309, 308, 308}, "Settings"},
    {IDC_PANEL_FILE_LIST, &CControlPanelDlg::m_btnFileList, {288, 290, 289, 288, 288}, "File List"},
};

// The five ids are passed on in table order; Invalidate makes the new look show without waiting
// for another paint.
void SetBitmaps(CRyxSkinButton& button, const UINT (&bitmaps)[5])
{
    button.SetBitmaps(bitmaps[0], bitmaps[1], bitmaps[2], bitmaps[3], bitmaps[4]);
    button.Invalidate();
}

}  // namespace

CControlPanelDlg::CControlPanelDlg(CWnd* parent) : CDialog(IDD_CONTROL_PANEL, parent)
{
    for (const Forwarded& f : kForwarded)
        MapCommandRange(f.panelId, f.panelId, &CControlPanelDlg::OnForward);
    MapCommand(IDC_PANEL_MUTE, &CControlPanelDlg::OnMute);
    MapCommand(IDC_PANEL_FILE_LIST, &CControlPanelDlg::OnFileList);
}

// Null when the parent is missing or is not a PanelHost; every handler checks this before doing
// anything.
PanelHost* CControlPanelDlg::Main() const { return dynamic_cast<PanelHost*>(GetParent()); }

namespace {

// The main window's slider as the sender of a scroll message.
LPARAM ScrollSender(CRyxImageSlider& slider) { return reinterpret_cast<LPARAM>(static_cast<CWnd*>(&slider)); }

}  // namespace

void CControlPanelDlg::DoDataExchange()
{
    m_sliderPosition.SubclassDlgItem(IDC_PANEL_POSITION_SLIDER, this);
    m_sliderVolume.SubclassDlgItem(IDC_PANEL_VOLUME_SLIDER, this);
    for (const Look& look : kLooks)
        (this->*look.button).SubclassDlgItem(look.id, this);
    m_staticElapsed.SubclassDlgItem(IDC_PANEL_ELAPSED, this);
    m_staticDuration.SubclassDlgItem(IDC_PANEL_DURATION, this);
}

BOOL CControlPanelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bmpBackground.LoadBitmap(IDB_CONTROL_PANEL_BACKGROUND);
    for (const Look& look : kLooks) {
        CRyxSkinButton& button = this->*look.button;
        SetBitmaps(button, look.bitmaps);
        button.SetTooltipText(QString::fromLatin1(look.tooltip));
        button.SetWindowText(QString());
    }
    // Early bitmaps and place; LayoutControlPanel later moves the slider and swaps its bitmaps for
    // 306 and 307.
    m_sliderPosition.SetBitmaps(209, 210, 213, 213, 213);
    m_sliderPosition.MoveWindow(39, 477, 391, 20);
    m_sliderPosition.m_bWheelEnabled = 0;
    m_sliderVolume.SetBitmaps(268, 216, 219, 219, 219);
    // Range 0 to 99; LayoutControlPanel copies the main slider's position into it, so both sliders
    // share this scale.
    m_sliderVolume.SetRange(0, 99);
    m_sliderVolume.m_bWheelEnabled = 0;
    for (CRyxStaticTrans* label : {&m_staticElapsed, &m_staticDuration}) {
        label->SetFontHeight(kTimeTextHeight);
        label->SetFontWeight(FW_BOLD);
        label->SetBackgroundBitmap(IDB_TIME_CHIP);
        label->m_crText = kTimeTextColour;
        // The time chip bitmap shows through the labels' transparent background.
        label->m_crBackground = CRyxStaticTrans::kTransparent;
        label->SetWindowText(QString());
    }
    return TRUE;
}

void CControlPanelDlg::LayoutControlPanel()
{
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    // Offsets are taken from the right and bottom edges. For a client 1024 wide, Settings sits at
    // x 931 and File List at x 967.
    m_btnSettings.MoveWindow(w - 93, h - 36, 36, 28);
    m_btnFileList.MoveWindow(w - 57, h - 36, 37, 28);
    m_btnRewind.MoveWindow(w - 550, h - 36, 36, 28);
    m_btnForward.MoveWindow(w - 514, h - 36, 37, 28);
    m_btnPlay.MoveWindow(w - 465, h - 36, 37, 28);
    m_btnPrev.MoveWindow(w - 416, h - 36, 36, 28);
    m_btnNext.MoveWindow(w - 380, h - 36, 37, 28);
    m_btnMute.MoveWindow(w - 319, h - 32, 22, 16);
    // The position slider fills what the right-hand controls leave: 1024 - 599 gives a width of
    // 425.
    m_sliderPosition.MoveWindow(20, h - 39, w - 599, 20);
    m_sliderPosition.SetBitmaps(306, 307, 213, 213, 213);
    m_sliderVolume.MoveWindow(w - 291, h - 31, 181, 15);
    m_sliderVolume.SetBitmaps(296, 297, 219, 219, 219);
    m_staticElapsed.MoveWindow(20, h - 19, 50, 13);
    m_staticDuration.MoveWindow(w - 628, h - 19, 50, 13);

    PanelHost* main = Main();
    if (!main)
        return;
    const int volume = main->VolumeSlider().GetPos();
    m_sliderVolume.SetPos(volume);
    const bool muted = main->MuteButton().GetCheck() != 0;
    m_btnMute.SetCheck(muted ? 1 : 0);
    // The output volume follows the main window's state, so it is 0 while muted and the converted
    // slider value otherwise.
    waveOutSetVolume(nullptr, muted ? 0 : korvi::playback::WaveVolumeOfSlider(volume));
    SetBitmaps(m_btnMute, muted ? kMutedBitmaps : kUnmutedBitmaps);
}

BOOL CControlPanelDlg::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    const CSize size = m_bmpBackground.GetSize();
    // The bitmap is stretched to the full client width and pinned to the bottom edge at its own
    // height; the area above it is left as it was.
    korvi::skin::StretchBitmap(*dc, 0, client.Height() - size.cy, client.Width(), size.cy, m_bmpBackground, 0, 0,
                               size.cx, size.cy);
    return TRUE;
}

void CControlPanelDlg::OnPaint() { CPaintDC dc(this); }

void CControlPanelDlg::OnForward(UINT id)
{
    PanelHost* main = Main();
    if (!main)
        return;
    // Each panel id appears only once, so at most one click is sent.
    for (const Forwarded& f : kForwarded) {
        if (f.panelId == id)
            GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(f.mainId, BN_CLICKED), 0);
    }
}

void CControlPanelDlg::OnMute()
{
    PanelHost* main = Main();
    if (!main)
        return;
    // The main window's Mute command does the rest for both buttons, once its twins say what this
    // panel's say: a click that unmutes brings the panel's volume back to both.
    const bool muted = m_btnMute.GetCheck() != 0;
    if (!muted)
        main->VolumeSlider().SetPos(m_sliderVolume.GetPos());
    main->MuteButton().SetCheck(muted ? 1 : 0);
    GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MUTE, BN_CLICKED), 0);
}

void CControlPanelDlg::OnHScroll(UINT code, UINT pos, CWnd* scrollBar)
{
    PanelHost* main = Main();
    // The scroll bar is null for a plain window scroll, which gives id 0 and matches neither
    // slider.
    const UINT id = scrollBar ? scrollBar->GetDlgCtrlID() : 0;
    // The position slider reacts to TB_PAGEUP, TB_PAGEDOWN and TB_THUMBTRACK. The volume range
    // below also takes TB_THUMBPOSITION, which lies between them.
    if (main && id == IDC_PANEL_POSITION_SLIDER &&
        (code == TB_PAGEUP || code == TB_PAGEDOWN || code == TB_THUMBTRACK)) {
        // The main slider is set first, so the main handler reads the panel's value from its own
        // slider; ScrollSender names that slider as the sender.
        main->PositionSlider().SetPos(m_sliderPosition.GetPos());
        GetParent()->SendMessage(WM_HSCROLL, MAKEWPARAM(code, pos), ScrollSender(main->PositionSlider()));
    } else if (main && id == IDC_PANEL_VOLUME_SLIDER && code >= TB_PAGEUP && code <= TB_THUMBTRACK) {
        main->VolumeSlider().SetPos(m_sliderVolume.GetPos());
        GetParent()->SendMessage(WM_HSCROLL, MAKEWPARAM(code, pos), ScrollSender(main->VolumeSlider()));
    }
    // The base handler runs for every scroll, whether or not one was forwarded.
    CDialog::OnHScroll(code, pos, scrollBar);
}

void CControlPanelDlg::OnFileList()
{
    PanelHost* main = Main();
    if (!main)
        return;
    CDialog& fileList = main->FileListPanel();
    // Unchecking hides the list; checking it while the list is already shown leaves the list where
    // it is.
    if (!m_btnFileList.GetCheck()) {
        fileList.ShowWindow(SW_HIDE);
        return;
    }
    if (fileList.IsWindowVisible())
        return;
    CRect panel;
    GetWindowRect(&panel);
    // The place comes from the panel's window rect, by the fixed width, height and rise.
    fileList.MoveWindow(panel.right - kFileListWidth, panel.bottom - kFileListRise, kFileListWidth, kFileListHeight);
    fileList.ShowWindow(SW_SHOW);
}

BOOL CControlPanelDlg::PreTranslateMessage(MSG* msg)
{
    if (CWnd* main = GetParent(); main && main->PreTranslateMessage(msg))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}
