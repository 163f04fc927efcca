// CSettingsZR3InfoDlg (template 234): the card's total and free space and what its Normal, Event
// and Motion recordings take, the camera's firmware and build from Config/setting.ini, the
// program's version, and two actions: formatting the card and initialising the settings. The
// space is measured once, when the page is made, on a worker thread (a card holds thousands of
// recordings and a card reader may be slow); the values appear when it is done. Stores no key.
#pragma once
#include "platform/shell/card_formatter.h"
#include "settings_ui/settings_form_page.h"
#include "settings_ui/settings_window_owner.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class CSettingsZR3InfoDlg : public CSettingsFormPage {
public:
    static constexpr UINT IDD = 234;
    static constexpr UINT IDC_TITLE_CARD = 17101;
    static constexpr UINT IDC_TOTAL_LABEL = 17102;
    static constexpr UINT IDC_TOTAL = 17110;
    static constexpr UINT IDC_FREE_LABEL = 17111;
    static constexpr UINT IDC_FREE = 17112;
    static constexpr UINT IDC_USED_LABEL = 17113;
    static constexpr UINT IDC_NORMAL_LABEL = 17114;
    static constexpr UINT IDC_NORMAL = 17115;
    static constexpr UINT IDC_EVENT_LABEL = 17116;
    static constexpr UINT IDC_EVENT = 17117;
    static constexpr UINT IDC_MOTION_LABEL = 17118;
    static constexpr UINT IDC_MOTION = 17119;
    static constexpr UINT IDC_TITLE_FORMAT = 17105;
    static constexpr UINT IDC_FORMAT = 17201;
    static constexpr UINT IDC_FORMAT_NOTE = 17120;
    static constexpr UINT IDC_TITLE_VERSION = 17103;
    static constexpr UINT IDC_FIRMWARE_LABEL = 17104;
    static constexpr UINT IDC_FIRMWARE = 17121;
    static constexpr UINT IDC_BUILD_LABEL = 17122;
    static constexpr UINT IDC_BUILD = 17123;
    static constexpr UINT IDC_PROGRAM_LABEL = 17124;
    static constexpr UINT IDC_PROGRAM = 17125;
    static constexpr UINT IDC_TITLE_INIT = 17106;
    static constexpr UINT IDC_INITIALIZE = 17202;
    static constexpr UINT IDC_INIT_NOTE = 17126;
    static constexpr UINT IDC_TITLE_SUPPORT = 17107;
    static constexpr UINT IDC_SUPPORT = 17108;
    static constexpr UINT IDC_SUPPORT_MORE = 17109;

    // The label the camera gives its card: twelve characters with a leading blank. A FAT label
    // holds eleven and pads with blanks itself, so the card gets FatLabel of it, "VIGILARENTO".
    static constexpr const char* kCameraLabel = " VIGILARENTO";

    explicit CSettingsZR3InfoDlg(korvi::settings_ui::SettingsPageHost& window);
    ~CSettingsZR3InfoDlg() override;

    // Kilobytes of the recordings of `kind` ("NOR", "EVT", "MOT") directly in `folder`: each .AVI
    // or .MP4 file whose name carries the kind at characters 17 to 19, in any letter case, counts
    // its size in whole kilobytes. Sub-folders do not count: the catalogue lists only the files
    // directly in Recordings. A missing or unreadable folder counts 0.
    static std::uint64_t ComputeKindUsage(const std::filesystem::path& folder, std::string_view kind);

    // The five space values as shown, once measured ("%.1f GB").
    struct Space {
        QString total, free, normal, event, motion;
    };
    static Space MeasureSpace(const std::string& cardRoot);
    // True once the measured values are shown (or there was no card to measure).
    bool SpaceShown() const { return m_bSpaceShown; }

    void UpdateForUnit() override {}

    // The confirmation and the format; the page's text for `key` (tests read the messages).
    void OnFormatCard();
    void OnInitializeSettings();
    QString PageText(std::string_view key) const { return Text(key); }

    CRyxStaticTrans m_staticTitleCard, m_staticTotalLabel, m_staticTotal, m_staticFreeLabel, m_staticFree,
        m_staticUsedLabel, m_staticNormalLabel, m_staticNormal, m_staticEventLabel, m_staticEvent, m_staticMotionLabel,
        m_staticMotion, m_staticTitleFormat, m_staticFormatNote, m_staticTitleVersion, m_staticFirmwareLabel,
        m_staticFirmware, m_staticBuildLabel, m_staticBuild, m_staticProgramLabel, m_staticProgram, m_staticTitleInit,
        m_staticInitNote, m_staticTitleSupport, m_staticSupport, m_staticSupportMore;
    CRyxSkinButton m_btnFormat;
    CRyxSkinButton m_btnInitialize;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange() override;
    void LoadControls(const korvi::settings::CSettingsRecord& record) override;
    void ApplyDefaultControls(korvi::settings::DeviceUnit unit) override;
    void CollectControls(korvi::settings::CSettingsRecord&) override {}
    CBrush* OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor) override;

private:
    void StartMeasuring(const std::string& cardRoot);
    void ShowSpace(const Space& space);
    void ShowVersions();
    // The format's own step (the second confirmation), then the format.
    void FormatCard(korvi::settings_ui::CardFormatOwner& owner, const korvi::shell::FormatTarget& target);
    // The root path the main window holds now.
    std::string CardRoot() const;

    bool m_bSpaceShown = false;
    // Takes the worker's result on the UI thread; it goes with the page, and a result that
    // arrives later goes nowhere.
    std::unique_ptr<QObject> m_spaceReceiver;
};
