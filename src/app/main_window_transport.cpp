// Playback in the main window: the decoder check, opening a recording from the list, the
// transport buttons, keys and sliders, and the timeline the transport's tick moves.
#include "app/korvi_player_dlg.h"

#include "app/app_log.h"
#include "app/ffdshow_alert_dlg.h"
#include "catalogue/path_text.h"
#include "platform/sys/wave_out.h"
#include "platform/ui/modal_host.h"
#include "playback/transport_values.h"
#include "repair/recording_repair.h"

using namespace korvi::app;
using korvi::playback::TimeText;
using korvi::playback::Transport;

namespace {

constexpr UINT IDS_CANNOT_PLAY = 447;
// The list column that holds the path; OnLoadSidecars reads the same column.
constexpr int kPathColumn = 4;
// The middle of the speed slider's 1 to 9 range.
constexpr int kDefaultSpeedPosition = 5;

// The decoder's parameters for the picture's transforms.
constexpr UINT kDecoderTransforms = 1101;
constexpr UINT kDecoderFlip = 1112;
constexpr UINT kDecoderMirror = 1113;

// A button's five images and its tooltip.
struct Look {
    UINT bitmaps[5];
    const char* tooltip;
};
// While a recording plays, the button offers Pause; otherwise it offers Play.
constexpr Look kPauseLook{{197, 199, 198, 197, 197}, "Pause"};
constexpr Look kPlayLook{{200, 202, 201, 200, 200}, "Play"};
constexpr UINT kUnmutedBitmaps[5] = {223, 225, 224, 225, 223};
constexpr UINT kMutedBitmaps[5] = {220, 222, 221, 222, 220};
// The panel's mute button has images of its own.
constexpr UINT kPanelUnmutedBitmaps[5] = {303, 305, 304, 305, 303};
constexpr UINT kPanelMutedBitmaps[5] = {300, 302, 301, 302, 300};

// A panel's control that follows one of the main window's, when the panel has it.
template <class Control>
Control* PanelControl(CDialog& panel, UINT id)
{
    // Null when the panel window does not exist, or when the control with that id is not of type
    // Control. Every caller checks for null.
    return panel.IsWindow() ? dynamic_cast<Control*>(panel.GetDlgItem(id)) : nullptr;
}

void SetBitmaps(CRyxSkinButton& button, const UINT (&bitmaps)[5])
{
    button.SetBitmaps(bitmaps[0], bitmaps[1], bitmaps[2], bitmaps[3], bitmaps[4]);
    // Invalidated so the new images show at once.
    button.Invalidate();
}

// The row made the list's only selected one and scrolled into view, painted at once.
void SelectOnly(CConfigListCtrl& list, int row)
{
    // Cleared first so the row ends up the only selected one.
    list.ClearSelection();
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.EnsureVisible(row, FALSE);
    list.UpdateWindow();
}

void SetTextIfChanged(CWnd& label, const QString& text)
{
    // Set only when the text differs, so the tick does not repaint unchanged labels.
    if (label.GetWindowText() != text)
        label.SetWindowText(text);
}

}  // namespace

// Routes the transport buttons, the mute button and a double-click in the list to their handlers.
void CKorviPlayerDlg::MapTransportCommands()
{
    MapCommand(IDC_PLAY, &CKorviPlayerDlg::OnPlayPause);
    MapCommand(IDC_REWIND, &CKorviPlayerDlg::OnRewind);
    MapCommand(IDC_FORWARD, &CKorviPlayerDlg::OnForward);
    MapCommand(IDC_PREV, &CKorviPlayerDlg::OnPrevFile);
    MapCommand(IDC_NEXT, &CKorviPlayerDlg::OnNextFile);
    MapCommand(IDC_MUTE, &CKorviPlayerDlg::OnMute);
    MapNotify(IDC_RECORDINGS_LIST, NM_DBLCLK, &CKorviPlayerDlg::OnListDblClk);
}

bool CKorviPlayerDlg::CheckDecoderReady()
{
    // -3 marks a player that is not attached. Like any negative result other than -2, it ends in
    // WriteDecoderValues.
    int presence = -3;
    if (m_player.IsAttached()) {
        presence = m_player.CheckFilters();
        if (presence >= 0)
            return true;
    }
    // -2 means a filter is missing. The user may open the download page, but this still returns
    // false, so nothing plays.
    if (presence == -2) {
        qCWarning(lcApp) << "cannot play:" << QString::fromStdString(m_player.MissingFilter());
        CFfdshowAlertDlg prompt(this);
        if (prompt.DoModal() == IDOK)
            korvi::ui::Modal().OpenInBrowser(QString::fromLatin1(CFfdshowAlertDlg::kDownloadPage));
        return false;
    }
    // Its result decides whether the recording may open.
    return WriteDecoderValues();
}

// Empty for any row out of range, including -1; callers treat an empty path as nothing to play.
std::string CKorviPlayerDlg::RowPath(int row)
{
    if (row < 0 || row >= m_listRecordings.GetItemCount())
        return {};
    return korvi::catalogue::PathBytes(m_listRecordings.GetItemText(row, kPathColumn));
}

// Returns false whenever the recording does not open, even when it has already moved on to another
// row.
bool CKorviPlayerDlg::OpenRecording(const std::string& path)
{
    if (!CheckDecoderReady())
        return false;
    // The picture's transforms reach the decoder before it cues the first frame, so no frame is
    // ever shown the other way up; they are handed on again below as the system does.
    std::vector<std::pair<UINT, int>> transforms;
    // Transforms are passed only when one is set, and then both values go together.
    if (m_bFlip == 1 || m_bMirror == 1)
        transforms = {{kDecoderTransforms, 1}, {kDecoderFlip, m_bFlip}, {kDecoderMirror, m_bMirror}};
    if (!m_transport.Open(path, transforms)) {
        qCWarning(lcApp) << "cannot play" << korvi::catalogue::PathText(path) << ":"
                         << QString::fromStdString(m_player.LastError());
        // A recording cut by a power loss is offered a repair in place of the bare refusal.
        if (korvi::repair::LooksCut(path)) {
            // If the repair is refused or fails, the list moves on. If it succeeds, OfferRepair
            // has already played the copy's row or said where the copy is.
            if (!OfferRepair(path))
                OnNextFile();
            return false;
        }
        AfxMessageBox(LoadLangString(IDS_CANNOT_PLAY), MB_OK);
        OnNextFile();
        return false;
    }
    // The text after the last '/'. With no slash, npos + 1 wraps to 0 and the whole path is kept;
    // "a/b/c.mp4" gives "c.mp4".
    const QString name = korvi::catalogue::PathText(path.substr(path.find_last_of('/') + 1));
    SetTimeline(static_cast<std::int64_t>(m_player.GetDurationMs()), name);
    // Hidden while its text changes; it shows again below only in the normal layout without the
    // full map.
    m_staticFileName.ShowWindow(SW_HIDE);
    m_staticFileName.SetWindowText(name);
    m_staticFileName.Invalidate();

    // Mirror and flip are each applied again with a repaint after the graph is built.
    if (CDShowGraph* graph = m_player.GetGraph()) {
        if (m_bMirror == 1) {
            graph->SetDecoderParam(kDecoderTransforms, 1);
            graph->SetDecoderParam(kDecoderMirror, 1);
            graph->RepaintVideo();
        }
        if (m_bFlip == 1) {
            graph->SetDecoderParam(kDecoderTransforms, 1);
            graph->SetDecoderParam(kDecoderFlip, 1);
            graph->RepaintVideo();
        }
    }
    // Each recording starts at the default speed and with unchanged brightness.
    m_sliderSpeed.SetPos(kDefaultSpeedPosition);
    m_sliderBrightness.SetPos(0);
    m_sliderSpeed.Invalidate();
    m_sliderBrightness.Invalidate();

    if (m_nWindowMode == kWindowNormal && m_nMapState != kMapFull)
        m_staticFileName.ShowWindow(SW_SHOW);
    // A pulled card hid the video window and no layout shows it again: the picture comes back with
    // the next recording, in every layout that has one.
    if (m_nMapState != kMapFull)
        m_videoWindow.ShowWindow(SW_SHOW);
    // Posted rather than called, so the sidecars load after this returns, in OnLoadSidecars.
    PostMessage(UM_LOAD_SIDECARS, 0, 0);
    return true;
}

// The Idle case starts the selected row. A row that is not current is opened first, and a failed
// opening starts nothing. The lists are always invalidated so the playing-row mark is redrawn.
void CKorviPlayerDlg::OnPlayPause()
{
    switch (m_transport.TogglePlayPause(m_sliderSpeed.GetPos())) {
    case Transport::PlayPause::Resumed: ShowPlayingLook(true); break;
    case Transport::PlayPause::Paused: ShowPlayingLook(false); break;
    case Transport::PlayPause::Idle: {
        if (m_listRecordings.GetItemCount() == 0)
            break;
        const int selected = m_listRecordings.GetNextItem(-1, LVNI_SELECTED);
        if (selected < 0)
            break;
        // The current row is already open. PlayRow selects and opens its row before calling here,
        // so that row starts without a second opening.
        if (selected != m_nCurrentRow) {
            m_nCurrentRow = selected;
            if (!OpenRecording(RowPath(selected)))
                break;
        }
        m_transport.Start();
        ShowPlayingLook(true);
        SetTimeline(static_cast<std::int64_t>(m_player.GetDurationMs()), m_staticFileName.GetWindowText());
        if (CDShowGraph* graph = m_player.GetGraph())
            graph->SetFilterBrightness(m_sliderBrightness.GetPos());
        break;
    }
    }
    m_listRecordings.Invalidate();
    if (m_fileListPanel.IsWindow())
        m_fileListPanel.m_listFiles.Invalidate();
}

// One step back or forward, as the transport measures steps.
void CKorviPlayerDlg::OnRewind() { m_transport.Step(-1.0); }

void CKorviPlayerDlg::OnForward() { m_transport.Step(1.0); }

void CKorviPlayerDlg::OnPrevFile()
{
    // Row 0 has no row before it, and -1 means none is current.
    if (m_nCurrentRow <= 0)
        return;
    PlayRow(m_nCurrentRow - 1);
}

void CKorviPlayerDlg::OnNextFile()
{
    // Past the last row playback stops. With no current row (-1), a list with rows plays row 0.
    if (m_nCurrentRow + 1 < m_listRecordings.GetItemCount())
        PlayRow(m_nCurrentRow + 1);
    else
        StopPlayback();
}

// Makes the row current and selected in both lists, the panel's only if it has that row. It then
// opens the recording and starts it through OnPlayPause.
void CKorviPlayerDlg::PlayRow(int row)
{
    if (row < 0 || row >= m_listRecordings.GetItemCount())
        return;
    m_nCurrentRow = row;
    const std::string path = RowPath(row);
    if (path.empty())
        return;
    SelectOnly(m_listRecordings, row);
    if (m_fileListPanel.IsWindow() && row < m_fileListPanel.m_listFiles.GetItemCount())
        SelectOnly(m_fileListPanel.m_listFiles, row);
    if (OpenRecording(path))
        OnPlayPause();
}

void CKorviPlayerDlg::OnListDblClk(NMHDR* header, LRESULT*)
{
    // iItem is -1 on empty space, which RowPath turns into an empty path, so nothing happens. The
    // twin is the panel's list.
    PlayClickedRow(reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem, m_fileListPanel.m_listFiles);
}

// A row from the panel's list plays, with the main list as its twin.
void CKorviPlayerDlg::PlayFileListRow(int row) { PlayClickedRow(row, m_listRecordings); }

void CKorviPlayerDlg::PlayClickedRow(int row, CConfigListCtrl& twin)
{
    const std::string path = RowPath(row);
    if (path.empty())
        return;
    m_nCurrentRow = row;
    // A failed opening may call OnNextFile, which changes m_nCurrentRow.
    if (!OpenRecording(path)) {
        // A recording that cannot be played has moved on to the next row, which now plays and
        // stays current; only an opening that went nowhere leaves no row current.
        if (m_nCurrentRow == row)
            m_nCurrentRow = -1;
        return;
    }
    // The twin is selected only if it exists and has that row.
    if (twin.IsWindow() && row < twin.GetItemCount())
        SelectOnly(twin, row);
    OnPlayPause();
}

// Resets the transport, timeline, names and play look. It closes the small map, and leaves the
// full map for no map while rearranging the current window mode.
void CKorviPlayerDlg::StopPlayback()
{
    m_transport.Stop();
    SetPositionThumb(0);
    SetTimeLabels(0, 0);
    m_staticFileName.SetWindowText(QString());
    if (auto* label = PanelControl<CWnd>(m_titlePanel, IDC_TITLE_FILE_NAME))
        label->SetWindowText(QString());
    m_nCurrentRow = -1;
    ShowPlayingLook(false);
    if (m_nMapState == kMapSmall) {
        CloseMapLayout();
    } else if (m_nMapState == kMapFull) {
        m_nMapState = kMapNone;
        ArrangeControls(m_nWindowMode);
    }
    Invalidate();
}

// Moves the transport on one tick.
void CKorviPlayerDlg::OnPlaybackTick() { m_transport.Tick(); }

// Whether the position thumb is held down.
bool CKorviPlayerDlg::IsThumbHeld() { return m_sliderPosition.m_bPressed != 0; }

// Positions are passed to the map and the speed read-out as int milliseconds.
void CKorviPlayerDlg::OnTimeline(std::int64_t positionMs, std::int64_t durationMs, bool moveThumb)
{
    qCDebug(lcTimeline) << "at" << positionMs << "ms of" << durationMs;
    if (moveThumb)
        SetPositionThumb(positionMs);
    SetTimeLabels(positionMs, durationMs);
    m_mapView.UpdatePosition(static_cast<int>(positionMs), m_textData);
    UpdateSpeed(static_cast<int>(positionMs));
}

// Clears the pressed state and the mouse capture so a drag in progress ends. It then moves on, or
// stops after the last row.
void CKorviPlayerDlg::OnEnded(std::int64_t positionMs, std::int64_t durationMs)
{
    qCDebug(lcApp) << "the recording ended at" << positionMs << "ms of" << durationMs;
    SetPositionThumb(positionMs);
    SetTimeLabels(positionMs, durationMs);
    m_sliderPosition.m_bPressed = 0;
    ReleaseCapture();
    OnNextFile();
}

// Updates the main window's labels and the panel's, when the panel has them.
void CKorviPlayerDlg::SetTimeLabels(std::int64_t positionMs, std::int64_t durationMs)
{
    const QString elapsed = TimeText(positionMs);
    const QString duration = TimeText(durationMs);
    SetTextIfChanged(m_staticElapsed, elapsed);
    SetTextIfChanged(m_staticDuration, duration);
    if (auto* label = PanelControl<CWnd>(m_controlPanel, IDC_PANEL_ELAPSED))
        SetTextIfChanged(*label, elapsed);
    if (auto* label = PanelControl<CWnd>(m_controlPanel, IDC_PANEL_DURATION))
        SetTextIfChanged(*label, duration);
}

// The slider range is in milliseconds, so the position is passed unscaled.
void CKorviPlayerDlg::SetPositionThumb(std::int64_t positionMs)
{
    m_sliderPosition.SetPos(static_cast<int>(positionMs));
    if (auto* slider = PanelControl<CSliderCtrl>(m_controlPanel, IDC_PANEL_POSITION_SLIDER))
        slider->SetPos(static_cast<int>(positionMs));
}

// The slider's 0 to duration range makes one step one millisecond; an int holds up to about 596
// hours.
void CKorviPlayerDlg::SetTimeline(std::int64_t durationMs, const QString& fileName)
{
    m_sliderPosition.SetRange(0, static_cast<int>(durationMs));
    m_staticDuration.SetWindowText(TimeText(durationMs));
    if (auto* slider = PanelControl<CSliderCtrl>(m_controlPanel, IDC_PANEL_POSITION_SLIDER))
        slider->SetRange(0, static_cast<int>(durationMs));
    if (auto* label = PanelControl<CWnd>(m_controlPanel, IDC_PANEL_DURATION))
        label->SetWindowText(TimeText(durationMs));
    if (auto* label = PanelControl<CWnd>(m_titlePanel, IDC_TITLE_FILE_NAME)) {
        label->SetWindowText(fileName);
        label->Invalidate();
    }
}

// Seeks, speed, volume and brightness follow the sliders. The base handler runs after, for every
// slider.
void CKorviPlayerDlg::OnHScroll(UINT code, UINT pos, CWnd* scrollBar)
{
    const UINT id = scrollBar ? scrollBar->GetDlgCtrlID() : 0;
    // TB_PAGEUP through TB_THUMBTRACK covers page moves, thumb position and thumb track. Line keys
    // and end-track codes fall outside it.
    const bool moved = code >= TB_PAGEUP && code <= TB_THUMBTRACK;
    if (id == IDC_POSITION_SLIDER) {
        // While the thumb is dragged the picture follows it by key frames; letting it go shows
        // the exact frame under it.
        if (code == TB_THUMBTRACK && m_sliderPosition.m_bPressed)
            m_transport.SeekTo(m_sliderPosition.GetPos(), Transport::Seek::Dragging);
        else if (code == TB_PAGEUP || code == TB_PAGEDOWN || code == TB_THUMBTRACK)
            m_transport.SeekTo(m_sliderPosition.GetPos(), Transport::Seek::Exact);
        else if (code == TB_THUMBPOSITION)
            m_transport.SeekTo(m_sliderPosition.GetPos(), Transport::Seek::Released);
    } else if (id == IDC_SPEED_SLIDER && moved) {
        m_transport.SetSpeed(m_sliderSpeed.GetPos());
    } else if (id == IDC_VOLUME_SLIDER && moved) {
        const int volume = m_sliderVolume.GetPos();
        // Volume 0 shows the muted look and checks the mute button, while the level still goes
        // through WaveVolumeOfSlider.
        ShowMutedLook(volume == 0);
        waveOutSetVolume(nullptr, korvi::playback::WaveVolumeOfSlider(volume));
    } else if (id == IDC_BRIGHTNESS_SLIDER && moved) {
        m_transport.SetBrightness(m_sliderBrightness.GetPos());
    }
    CDialog::OnHScroll(code, pos, scrollBar);
}

void CKorviPlayerDlg::OnMute()
{
    const bool muted = m_btnMute.GetCheck() != 0;  // the click has toggled it
    // Unmuting restores the level from the slider's position.
    waveOutSetVolume(nullptr, muted ? 0 : korvi::playback::WaveVolumeOfSlider(m_sliderVolume.GetPos()));
    ShowMutedLook(muted);
}

void CKorviPlayerDlg::ShowPlayingLook(bool playing)
{
    const Look& look = playing ? kPauseLook : kPlayLook;
    // The main Play button and the panel's, when the panel has one.
    for (CRyxSkinButton* button : {&m_btnPlay, PanelControl<CRyxSkinButton>(m_controlPanel, IDC_PANEL_PLAY)}) {
        if (!button)
            continue;
        SetBitmaps(*button, look.bitmaps);
        button->SetTooltipText(QString::fromLatin1(look.tooltip));
    }
}

void CKorviPlayerDlg::ShowMutedLook(bool muted)
{
    // The check is kept in step, so OnMute reads the right state on the next click.
    m_btnMute.SetCheck(muted ? 1 : 0);
    SetBitmaps(m_btnMute, muted ? kMutedBitmaps : kUnmutedBitmaps);
    if (auto* button = PanelControl<CRyxSkinButton>(m_controlPanel, IDC_PANEL_MUTE)) {
        button->SetCheck(muted ? 1 : 0);
        SetBitmaps(*button, muted ? kPanelMutedBitmaps : kPanelUnmutedBitmaps);
    }
}
