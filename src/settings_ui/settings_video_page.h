// The video page: recording resolution and quality for driving and parking, the video output
// mode (KX1 only), the picture brightness, and what the camera stamps into the video.
#pragma once
#include "settings_ui/settings_form_page.h"
#include "skin/ryx_combo_box.h"
#include "skin/ryx_image_slider.h"

// The video settings page. Its IDC values are control ids of dialog template IDD, and the layout
// tables use them as keys.
class CSettingsZR3PlayDlg : public CSettingsFormPage {
public:
    static constexpr UINT IDD = 229;
    enum : UINT {
        IDC_TITLE_RESOLUTION = 12101,
        IDC_LABEL_DRIVING = 12102,
        IDC_LABEL_PARKING = 12103,
        IDC_TITLE_OUTPUT = 12107,
        IDC_LABEL_MODE = 12108,
        IDC_TITLE_DATETIME = 12109,
        IDC_DATETIME_ON_CAPTION = 12110,
        IDC_DATETIME_OFF_CAPTION = 12111,
        IDC_TITLE_BRIGHTNESS = 12112,
        IDC_BRIGHTNESS_VALUE = 12113,
        IDC_TITLE_GPS_SPEED = 12114,
        IDC_GPS_SPEED_ON_CAPTION = 12115,
        IDC_GPS_SPEED_OFF_CAPTION = 12116,
        IDC_TITLE_SPEED_UNIT = 12117,
        IDC_DATETIME_ON = 12203,
        IDC_DATETIME_OFF = 12204,
        IDC_GPS_SPEED_ON = 12205,
        IDC_GPS_SPEED_OFF = 12206,
        IDC_RESOLUTION_DRIVING = 12209,
        IDC_RESOLUTION_PARKING = 12210,
        IDC_VIDEO_OUTPUT = 12211,
        IDC_SPEED_UNIT = 12212,
        IDC_BRIGHTNESS = 12213,
    };

    explicit CSettingsZR3PlayDlg(korvi::settings_ui::SettingsPageHost& window);

    // Lays the page out for the current language and device unit. OnInitDialog calls it after
    // filling the controls.
    void UpdateForUnit() override;

    // Bound to their template controls in DoDataExchange.
    CRyxStaticTrans m_staticResolution;
    CRyxStaticTrans m_staticDriving;
    CRyxStaticTrans m_staticParking;
    CRYXComboBox m_comboDriving;
    CRYXComboBox m_comboParking;
    CRyxStaticTrans m_staticOutput;
    CRyxStaticTrans m_staticMode;
    CRYXComboBox m_comboOutput;
    CRyxStaticTrans m_staticBrightness;
    CRyxStaticTrans m_staticBrightnessValue;
    CRyxImageSlider m_sliderBrightness;
    CRyxStaticTrans m_staticDateTime;
    // An on/off button pair with captions; IsOn and IsOff report which button is set.
    COnOffPair m_dateTime;
    CRyxStaticTrans m_staticGpsSpeed;
    COnOffPair m_gpsSpeed;
    CRyxStaticTrans m_staticSpeedUnit;
    // Enabled only while GPS speed display is on.
    CRYXComboBox m_comboSpeedUnit;

protected:
    // LoadControls copies a record into the controls, ApplyDefaultControls copies a unit's
    // defaults, and CollectControls writes back every field LoadControls reads.
    void LoadControls(const korvi::settings::CSettingsRecord& record) override;
    void ApplyDefaultControls(korvi::settings::DeviceUnit unit) override;
    void CollectControls(korvi::settings::CSettingsRecord& record) override;

    void DoDataExchange() override;
    BOOL OnInitDialog() override;
    void OnHScroll(UINT code, UINT pos, CWnd* scrollBar) override;

private:
    void OnGpsSpeedOn();
    void OnGpsSpeedOff();
    void OnDateTimeClicked();
    void OnDrivingChanged();
    void OnParkingChanged();
    void OnOutputChanged();
    void OnSpeedUnitChanged();
    // Used for loaded and default values. User drags update the number in OnHScroll instead.
    void ShowBrightness(int value);
};
