// CKorviPlayerDlg: the program's one main window, a fixed 1022 x 682 caption-less skinned dialog
// (template 102). It owns the player, the telemetry, the settings model, the panels and every
// skinned control, and chooses the language the other windows speak.
#pragma once
#include "app/control_file_list_dlg.h"
#include "app/control_panel_dlg.h"
#include "app/control_top_dlg.h"
#include "app/main_window_ids.h"
#include "app/main_window_services.h"
#include "app/panel_host.h"
#include "catalogue/select_month_dlg.h"
#include "platform/ui/app_language.h"
#include "platform/ui/cdialog.h"
#include "platform/ui/gdi_objects.h"
#include "playback/dshow_player.h"
#include "playback/transport.h"
#include "settings_model/settings_info.h"
#include "settings_ui/settings_dlg.h"
#include "skin/config_list_ctrl.h"
#include "skin/ryx_combo_box_model.h"
#include "skin/ryx_image_slider.h"
#include "skin/ryx_skin_button.h"
#include "skin/ryx_static_trans.h"
#include "skin/static_view.h"
#include "telemetry/map_view.h"
#include "telemetry/text_data.h"

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class CKorviPlayerDlg : public CDialog,
                        public korvi::app::PanelHost,
                        private korvi::playback::ITransportView,
                        private korvi::settings_ui::SettingsWindowOwner,
                        private korvi::settings_ui::CardFormatOwner {
public:
    explicit CKorviPlayerDlg(korvi::app::MainWindowServices services, CWnd* parent = nullptr);
    ~CKorviPlayerDlg() override;

    LANGID GetLanguage() const { return m_language; }
    QString LoadLangString(UINT id) const;

    // Window mode and map state, read by the panels and the layouts.
    enum { kWindowNormal = 1, kWindowExtended = 2 };
    enum { kMapNone = 0, kMapSmall = 4, kMapFull = 8 };

    // --- state, in declaration order
    int m_nModelType = 0;
    LANGID m_language = 1033;
    int m_nWindowMode = kWindowNormal;
    int m_nMapState = kMapNone;
    CRect m_rcNormal;
    ULONG m_driveNotifyId = 0;
    // The transport owns the player; the window reaches it under the name the rest of it uses.
    korvi::playback::Transport m_transport{*this};
    CDShowPlayer& m_player = m_transport.Player();
    int m_nCurrentRow = -1;
    QString m_strRootPath;
    BYTE m_bFolderMode = 0;
    std::int64_t m_dateFilter = 0;
    korvi::settings::CSettingsInfo m_settings;
    BYTE m_bFlip = 0;
    BYTE m_bMirror = 0;
    CBitmap m_icon;

    // --- the skinned controls: the window's look, bound or created by InitSkinControls
    CStaticView m_videoWindow;
    CConfigListCtrl m_listRecordings;
    CRyxSkinButton m_btnMinimize;
    CRyxSkinButton m_btnClose;
    CRyxSkinButton m_btnSettings;
    CRyxSkinButton m_btnRewind;
    CRyxSkinButton m_btnForward;
    CRyxSkinButton m_btnPlay;
    CRyxSkinButton m_btnPrev;
    CRyxSkinButton m_btnNext;
    CRyxSkinButton m_btnFlip;
    CRyxSkinButton m_btnMirror;
    CRyxSkinButton m_btnCapture;
    CRyxSkinButton m_btnExtend;
    CRyxSkinButton m_btnFolder;
    CRyxSkinButton m_btnCalendar;
    CRyxSkinButton m_btnSave;
    CRyxSkinButton m_btnDelete;
    CRyxSkinButton m_btnCheckAll;
    CRyxSkinButton m_btnKindAll;
    CRyxSkinButton m_btnKindNormal;
    CRyxSkinButton m_btnKindEvent;
    CRyxSkinButton m_btnKindMotion;
    CRyxSkinButton m_btnCameraAll;
    CRyxSkinButton m_btnCameraFront;
    CRyxSkinButton m_btnCameraRear;
    CRyxSkinButton m_btnMap;
    CRyxSkinButton m_btnMapClose;
    CRyxSkinButton m_btnMute;
    CRyxSkinButton m_btnWebLink;
    CRyxImageSlider m_sliderPosition;
    CRyxImageSlider m_sliderSpeed;
    CRyxImageSlider m_sliderVolume;
    CRyxImageSlider m_sliderBrightness;
    CRyxStaticTrans m_staticElapsed;
    CRyxStaticTrans m_staticDuration;
    CRYXComboBoxModel m_comboModel;
    CRyxStaticTrans m_staticFileName;

    CControlPanelDlg m_controlPanel;
    CControlTopDlg m_titlePanel;
    CControlFileListDlg m_fileListPanel;
    // The G-sensor graph of the open recording; empty until one is drawn.
    CBitmap m_bmpGraph;
    QString m_strLastCopyFolder;
    QString m_strLastCaptureFolder;

    // Start-up: every control gets its looks, range and first value; then the normal layout.
    void InitSkinControls();
    void ArrangeControls(int mode);
    // The skin bitmaps the window shows from its first paint on, for decoding ahead of it.
    static std::vector<UINT> StartupBitmapIds();

    // --- the card and its recordings (main_window_catalogue.cpp)
    // Asks for the card's drive; true when a drive other than the current root was adopted.
    bool ChooseCardDrive();
    // 1 KX1, 2 KX2: stores it, resets the camera filters and refills; 0 does nothing; others clear it.
    void SetModelType(int type);
    // Rebuilds both lists for the kind (1 All ... 4 Motion), with the date filter on or off.
    void FillRecordingList(int kind, BOOL dateFilterOn);
    // Appends the folder's matching recordings to both lists, drawing off meanwhile.
    void ScanRecordingFolder(const QString& folder, std::string_view kindCode, std::string_view cameraSuffix,
                             BOOL dateFilterOn);
    // The first checked of All, Normal, Event, Motion (1-4); 0 when none is.
    int CheckedKind();

    // The settings window last opened; null before the first. The destructor deletes it.
    std::unique_ptr<CSettingsDlg> m_pSettingsDlg;

    // The day chooser of the Calendar command; it lives as long as the window.
    CSelectMonthDlg m_dlgSelectMonth;

    // --- telemetry (main_window_telemetry.cpp)
    // The playing recording's GPS fixes and G-sensor samples; kept until the next recording loads.
    korvi::telemetry::CTextData m_textData;
    // Draws the graph of the current samples into m_bmpGraph and onto `target`.
    void DrawGSensorGraph(CDC* target);
    // The speed read-out at a playback position, on every tick of the playback timer.
    void UpdateSpeed(int positionMs);
    void DrawSpeed(int value, CDC* dc);
    // --- playback (main_window_transport.cpp)
    // The decoders' presence test before a recording opens: false means it does not open.
    bool CheckDecoderReady();
    // Opens `path` (UTF-8) at its start and shows its length and name; posts the sidecars' loading.
    bool OpenRecording(const std::string& path);
    void OnPlayPause();
    void OnRewind();
    void OnForward();
    void OnPrevFile();
    void OnNextFile();
    void OnMute();
    void OnListDblClk(NMHDR* header, LRESULT* result);
    // What the panels reach (korvi::app::PanelHost).
    void PlayFileListRow(int row) override;
    CRyxImageSlider& PositionSlider() override { return m_sliderPosition; }
    CRyxImageSlider& VolumeSlider() override { return m_sliderVolume; }
    CRyxSkinButton& MuteButton() override { return m_btnMute; }
    CDialog& FileListPanel() override { return m_fileListPanel; }
    // Ends playback and empties the timeline; closes a map that followed the recording.
    void StopPlayback();
    void OnPlaybackTick();
    void OnHScroll(UINT code, UINT pos, CWnd* scrollBar) override;

    // --- a recording cut by a power loss (main_window_repair.cpp)
    // Offers to repair a copy of `path` (UTF-8) beside it and, on Yes, makes it with its sidecars,
    // lists it and plays it. True when the copy plays in its place; false when nothing was made.
    bool OfferRepair(const std::string& path);

    // --- the checked recordings' files (main_window_files.cpp)
    // Copies the checked recordings with their sidecars into a folder the user picks.
    void OnSave();
    // Deletes the checked recordings but the open one, with their sidecars, and lists what is left.
    void OnDelete();

    // --- the picture (main_window_picture.cpp)
    void OnFlip();
    void OnMirror();
    // Saves the frame on screen, at the recording's own size, as a JPEG the user names.
    void OnCapture();

    // --- the map and its layouts (main_window_map.cpp)
    // The map view, made hidden at start-up; its browser starts the first time a map opens.
    CMapView m_mapView;
    void CreateMapView();
    // Back to the layout without a map.
    void CloseMapLayout();
    // The small map under a shortened list, or the full list without a map.
    void OnMapSmall();
    // The map over the whole window, or back from it to the small map.
    void OnMapFull();

    // --- the window itself: its small commands, extended mode, dragging (main_window_frame.cpp)
    // Into extended mode (full screen on the screen the window is on) or back to the normal window.
    void OnExtend();
    // The extended video rectangle for a client area: 16 : 9, as large as fits, centred.
    static CRect ExtendedVideoRect(int width, int height);
    // The hover zone of extended mode last entered: 21 at the top or bottom edge, 22 elsewhere, 0
    // before the first move.
    int m_nHoverZone = 0;
    // Runs out 3 s after the pointer last moved over the extended window.
    static constexpr UINT_PTR kPointerTimer = 101;
    // The address the web link button opens in the user's browser.
    static constexpr const char* kWebSite = "https://www.korvi.example/";

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint() override;
    void OnClose() override;
    LRESULT OnNcHitTest(CPoint screenPoint) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnTimer(UINT_PTR id) override;
    // Creates the three extended-mode panels hidden; true when all three exist.
    virtual bool CreatePanels();

    korvi::app::MainWindowServices m_services;

    LRESULT OnLoadSidecars(WPARAM, LPARAM);
    LRESULT OnStartupScan(WPARAM, LPARAM);
    LRESULT OnDriveNotify(WPARAM change, LPARAM event);
    void OnModelSelChange();
    void OnKindFilter(UINT id);
    void OnCameraFilter(UINT id);
    void OnCalendar();
    void OnFolder();
    void OnCheckAll();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnSettings();

private:
    // What the transport's tick found (korvi::playback::ITransportView).
    void OnTimeline(std::int64_t positionMs, std::int64_t durationMs, bool moveThumb) override;
    void OnEnded(std::int64_t positionMs, std::int64_t durationMs) override;
    bool IsThumbHeld() override;
    void MapTransportCommands();
    void MapPictureCommands();
    void MapFileCommands();
    // Flip and mirror: the flag toggled and, with a recording open, handed to its decoder.
    void ToggleOrientation(BYTE& flag, UINT parameter);
    // The previous and next commands' common step: the row becomes current, selected and plays.
    void PlayRow(int row);
    // A double-clicked row of either list: it opens, becomes current, is selected in the twin list
    // and plays.
    void PlayClickedRow(int row, CConfigListCtrl& twin);
    // The play button shows "pause" while playing and "play" otherwise.
    void ShowPlayingLook(bool playing);
    void ShowMutedLook(bool muted);
    // Both time labels, each only when its text changes; the control panel's follow.
    void SetTimeLabels(std::int64_t positionMs, std::int64_t durationMs);
    // The position slider's thumb, and the control panel's.
    void SetPositionThumb(std::int64_t positionMs);
    // The opened recording's length on both position sliders and duration labels, its name on the
    // title panel.
    void SetTimeline(std::int64_t durationMs, const QString& fileName);
    // The path column of a row of the recordings list, as the bytes of the file's name; empty for none.
    std::string RowPath(int row);
    void PlaceListAndMapButtons(bool withMap);
    // The decoder's two values under HKCU; false when its key cannot be opened for writing.
    bool WriteDecoderValues();
    void MapCatalogueCommands();
    // A filter command needs a card: asks for one when there is no root. False: none was chosen.
    bool EnsureRootPath();
    // The check state of a main window button and of its twin on the file list panel.
    void SetCheckBoth(UINT id, int check);
    bool IsChecked(UINT id);
    bool HasRemovableDrive() const;
    // The Settings command's card check passed: the settings window opens here, in place of the
    // previous one.
    void OpenSettingsWindow();
    // What the settings window reads of this window (korvi::settings_ui::SettingsWindowOwner).
    std::string CardRoot() const override;
    int ModelType() const override { return m_nModelType; }
    korvi::settings::CSettingsInfo& Settings() override { return m_settings; }
    korvi::settings_ui::CardFormatOwner* CardFormat() override;
    // What formatting the card asks of this window (korvi::settings_ui::CardFormatOwner).
    void ReleaseCard() override;
    void EmptyRecordingLists() override;
    korvi::shell::CardFormatter& Formatter() override { return *m_services.formatter; }

    // --- layouts (main_window_skin.cpp) and the window's own commands (main_window_frame.cpp)
    std::vector<CWnd*> NormalLayoutControls();
    void ShowNormalControls();
    // Every control of the normal layout hidden, the list's scroll bar too, but `except`.
    void HideControls(const CWnd* except);
    void ArrangeExtended();
    void ArrangeFullMap();
    void MapFrameCommands();
    void OnMinimize();
    void OnCloseButton();
    void OnWebLink();
    // The window manager is told the normal window's fixed size; extended mode lifts it.
    void FixWindowSize(bool fixed);
    // The control panel and the title panel placed along the edges and laid out, hidden.
    void PlacePanels();
    void ShowPanels();
    void HidePanels();
    // The pointer hides over the extended window after a while without movement during playback.
    void RestartPointerTimer();
    void ShowPointer(bool shown);
    bool m_bDragging = false;
    CPoint m_dragPointerStart;
    CPoint m_dragWindowStart;
    bool m_bPointerHidden = false;

    // Loaded once; every paint of the background only copies from them.
    CBitmap m_bmpBackground;
    CBitmap m_bmpMapStrip;
    // The speed read-out's digits 0 to 9, loaded on the first read-out.
    std::array<QImage, 10> m_speedDigits;
};
