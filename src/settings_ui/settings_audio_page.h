// The audio page: speaker volume, sound recording and whether the camera's button switches it,
// the four voice alerts and the language of the voice guide. The same for every unit.
#pragma once
#include "settings_ui/settings_form_page.h"
#include "skin/ryx_combo_box.h"
#include "skin/ryx_image_slider.h"

#include <array>

// A CSettingsFormPage subclass for the audio options: a volume slider with a value label, six
// on/off radio pairs, a language combo and the caption labels whose dialog ids the enum lists.
// LoadControls, ApplyDefaultControls and CollectControls are overrides. They read a
// CSettingsRecord, take a DeviceUnit, and write into a record. Switches returns six Switch
// entries, as many as the page has COnOffPair members. Each entry ties a pair to an int32_t field
// of the record through a member pointer and to a key, so code can walk pairs, fields and keys
// together. OnHScroll, OnRadioClicked and OnLanguageChanged handle the controls' notifications.
class CSettingsZR3SoundDlg : public CSettingsFormPage {
public:
    static constexpr UINT IDD = 231;
    enum : UINT {
        IDC_TITLE_VOLUME = 14101,
        IDC_VOLUME_VALUE = 14102,
        IDC_TITLE_SOUND = 14103,
        IDC_SOUND_ON_CAPTION = 14104,
        IDC_SOUND_OFF_CAPTION = 14105,
        IDC_TITLE_VOICE = 14106,
        IDC_LABEL_SYSTEM = 14107,
        IDC_SYSTEM_ON_CAPTION = 14108,
        IDC_SYSTEM_OFF_CAPTION = 14109,
        IDC_LABEL_EVENT = 14110,
        IDC_EVENT_ON_CAPTION = 14111,
        IDC_EVENT_OFF_CAPTION = 14112,
        IDC_LABEL_DRIVING = 14113,
        IDC_DRIVING_ON_CAPTION = 14114,
        IDC_DRIVING_OFF_CAPTION = 14115,
        IDC_LABEL_PARKING = 14116,
        IDC_PARKING_ON_CAPTION = 14117,
        IDC_PARKING_OFF_CAPTION = 14118,
        IDC_LABEL_LANGUAGE = 14119,
        IDC_SOUND_ON = 14201,
        IDC_SOUND_OFF = 14202,
        IDC_SYSTEM_ON = 14203,
        IDC_SYSTEM_OFF = 14204,
        IDC_EVENT_ON = 14205,
        IDC_EVENT_OFF = 14206,
        IDC_DRIVING_ON = 14207,
        IDC_DRIVING_OFF = 14208,
        IDC_PARKING_ON = 14209,
        IDC_PARKING_OFF = 14210,
        IDC_LANGUAGE = 14211,
        IDC_VOLUME = 14212,
        IDC_LABEL_BUTTON = 14601,
        IDC_BUTTON_ON_CAPTION = 14602,
        IDC_BUTTON_OFF_CAPTION = 14603,
        IDC_BUTTON_NOTE = 14604,
        IDC_BUTTON_ON = 14605,
        IDC_BUTTON_OFF = 14606,
    };

    explicit CSettingsZR3SoundDlg(korvi::settings_ui::SettingsPageHost& window);

    void UpdateForUnit() override;

    CRyxStaticTrans m_staticVolume;
    CRyxImageSlider m_sliderVolume;
    CRyxStaticTrans m_staticVolumeValue;
    CRyxStaticTrans m_staticSound;
    COnOffPair m_sound;
    CRyxStaticTrans m_staticButton;
    COnOffPair m_button;
    CRyxStaticTrans m_staticButtonNote;
    CRyxStaticTrans m_staticVoice;
    CRyxStaticTrans m_staticSystem;
    COnOffPair m_system;
    CRyxStaticTrans m_staticEvent;
    COnOffPair m_event;
    CRyxStaticTrans m_staticDriving;
    COnOffPair m_driving;
    CRyxStaticTrans m_staticParking;
    COnOffPair m_parking;
    CRyxStaticTrans m_staticLanguage;
    CRYXComboBox m_comboLanguage;

protected:
    void LoadControls(const korvi::settings::CSettingsRecord& record) override;
    void ApplyDefaultControls(korvi::settings::DeviceUnit unit) override;
    void CollectControls(korvi::settings::CSettingsRecord& record) override;

    void DoDataExchange() override;
    BOOL OnInitDialog() override;
    void OnHScroll(UINT code, UINT pos, CWnd* scrollBar) override;

private:
    // A radio pair and the key it edits.
    struct Switch {
        COnOffPair* pair;
        int32_t korvi::settings::CSettingsRecord::*field;
        const char* key;
    };
    std::array<Switch, 6> Switches();

    void OnRadioClicked(UINT id);
    void OnLanguageChanged();
    void ShowVolume(int value);
    void SelectLanguageOf(const std::string& value);
};
