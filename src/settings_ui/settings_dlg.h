// CSettingsDlg (template 226): the modeless window that edits the camera's settings on the card.
// It reads both settings files when it opens, chooses the unit (KX1, or the front or rear unit of a
// KX2), fills its six pages through the page contract and, on Save, writes Config/setting_pcm.ini
// and reads it back into slot 1. Rounded 615 x 667, centred on its owner, dragged by its
// background. UI thread only; the owner keeps it, and deletes it before opening the next one.
#pragma once
#include "settings_model/settings_file_system.h"
#include "settings_ui/settings_pages.h"
#include "settings_ui/settings_window_owner.h"
#include "skin/ryx_skin_button.h"
#include "skin/ryx_static_trans.h"
#include "skin/ryx_tab_dialog.h"
#include "skin/ryx_trans_dlg.h"

#include <QPoint>
#include <array>
#include <memory>
#include <string>

class CSettingsDlg : public CRyxTransDlg, public korvi::settings_ui::SettingsPageHost {
public:
    static constexpr UINT IDD = 226;
    static constexpr UINT IDB_BACKGROUND = 227;
    static constexpr UINT IDC_TAB_TIME = 1030;
    static constexpr UINT IDC_TAB_VIDEO = 1031;
    static constexpr UINT IDC_TAB_RECORD = 1032;
    static constexpr UINT IDC_TAB_AUDIO = 1033;
    static constexpr UINT IDC_TAB_DEVICE = 1034;
    static constexpr UINT IDC_TAB_INFO = 1036;
    static constexpr UINT IDC_CLOSE = 1037;
    static constexpr UINT IDC_SAVE = 1038;
    static constexpr UINT IDC_TITLE = 1041;
    static constexpr UINT IDC_FRONT_UNIT = 1102;
    static constexpr UINT IDC_REAR_UNIT = 1103;
    static constexpr int kWidth = 615;
    static constexpr int kHeight = 667;

    // SaveSettings results.
    static constexpr int kSaved = 0;
    static constexpr int kNoCard = -1;
    static constexpr int kNotWritten = -10;  // nothing changed, or the file could not be written

    CSettingsDlg(korvi::settings_ui::SettingsWindowOwner& owner, CWnd* parent);
    ~CSettingsDlg() override;

    BOOL Create() { return CDialog::Create(IDD, parent_); }

    // The window's text for `key` in the interface language; empty when there is none.
    static QString LookupText(std::string_view key);

    BOOL CreatePages();
    // Takes the unit from the record's cw_device, then loads every page from it.
    void LoadPages(const korvi::settings::CSettingsRecord& record);
    // Every page to the initial values of m_nUnit.
    void ApplyUnitDefaults() override;
    // cw_device from m_nUnit, every page's keys, and pcm_version; the record is expected reset.
    void CollectPages(korvi::settings::CSettingsRecord& record);
    // kSaved, kNoCard or kNotWritten.
    int SaveSettings();

    // The file operations saving goes through; the real ones unless a test gives others.
    void SetFileSystem(korvi::settings::SettingsFileSystem& fileSystem) { m_pFileSystem = &fileSystem; }

    korvi::settings::CSettingsInfo& Settings() override { return m_owner.Settings(); }
    korvi::settings::DeviceUnit Unit() const override { return m_nUnit; }
    int FilesRead() const override { return m_nFilesRead; }
    korvi::settings_ui::SettingsWindowOwner* Owner() override { return &m_owner; }
    int ModelType() const { return m_owner.ModelType(); }
    // The six pages, in the order the window calls them; null until CreatePages made them all.
    std::array<CSettingsPage*, 6> Pages() const;
    CRyxTabDialog* TabHost() const { return m_pTabHost.get(); }

    // Bit 0: setting_pcm.ini was read; bit 1: setting.ini was read.
    int m_nFilesRead = 0;
    korvi::settings::DeviceUnit m_nUnit = korvi::settings::DeviceUnit::KX2_F;

    CRyxSkinButton m_btnClose;
    CRyxSkinButton m_btnSave;
    CRyxSkinButton m_btnTabTime;
    CRyxSkinButton m_btnTabVideo;
    CRyxSkinButton m_btnTabRecord;
    CRyxSkinButton m_btnTabAudio;
    CRyxSkinButton m_btnTabDevice;
    CRyxSkinButton m_btnTabInfo;
    CRyxSkinButton m_radioFront;
    CRyxSkinButton m_radioRear;
    CRyxStaticTrans m_staticTitle;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange() override;
    // The window's keys, before the control with the focus sees them: Tab and Shift+Tab move the
    // focus, Escape is Close, Enter does nothing.
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint() override;
    LRESULT OnNcHitTest(CPoint screenPoint) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

    void OnTabTime();
    void OnTabVideo();
    void OnTabRecord();
    void OnTabAudio();
    void OnTabDevice();
    void OnTabInfo();
    void OnSave();
    void OnCloseSettings();
    void OnFrontUnit();
    void OnRearUnit();
    // Enter is no command here: the window closes only by Save, Close or Escape.
    void OnEnterKey() {}
    // The next (or previous) control of the focus chain that takes the focus by Tab.
    void MoveFocus(bool backwards);

private:
    void SwitchPage(CRyxSkinButton& button, const char* titleKey);
    void SwitchUnit(korvi::settings::DeviceUnit unit);
    void SetTitle(const QString& text);
    // The unit of the file the window loaded from: slot 1 when it was read, else slot 2; none
    // when neither was.
    bool FileUnit(korvi::settings::DeviceUnit& unit) const;
    // The card the window was opened for is still the owner's card.
    bool CardStillThere() const;
    std::filesystem::path ConfigPath(const char* fileName) const;
    // Keyboard focus goes round the unit radios, the page buttons in their row's order, then
    // Save and Close.
    void SetTabOrder();

    korvi::settings_ui::SettingsWindowOwner& m_owner;
    korvi::settings::SettingsFileSystem* m_pFileSystem;
    // The card root this window read its files from; saving goes nowhere else.
    std::string m_strCardRoot;
    CBitmap m_bmpBackground;

    // The host is declared first so that it goes last: the pages are its children.
    std::unique_ptr<CRyxTabDialog> m_pTabHost;
    std::unique_ptr<CSettingsZR3TimeDlg> m_pPageTime;
    std::unique_ptr<CSettingsZR3PlayDlg> m_pPageVideo;
    std::unique_ptr<CSettingsZR3RecordDlg> m_pPageRecord;
    std::unique_ptr<CSettingsZR3SoundDlg> m_pPageAudio;
    std::unique_ptr<CSettingsZR3DeviceDlg> m_pPageDevice;
    std::unique_ptr<CSettingsZR3InfoDlg> m_pPageInfo;

    // Dragging by the background: where the pointer and the window were at the press.
    bool m_bDragging = false;
    QPoint m_dragPointerStart;
    QPoint m_dragWindowStart;
};
