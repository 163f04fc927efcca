// The date and time page: set the camera's clock once (cw_date, cw_time) and let it take its time
// from an external GPS receiver in one of 40 time zones (cw_gps_sync_time, cw_gps_timezone). The
// rear unit of a KX2 takes its time from the front unit: for it the page shows only a note. The
// date and time start from the clock (GetLocalTime), the zone from the computer's. UI thread only.
#pragma once
#include "settings_ui/settings_form_page.h"
#include "skin/ryx_image_edit.h"

#include <array>
#include <functional>

// A date or time edit whose fields the user picks with the mouse: a left press is handed to the
// page instead of the edit.
class CFieldEdit : public CRyxImageEdit {
public:
    std::function<void(CPoint)> onPress;

protected:
    void OnLButtonDown(UINT flags, CPoint point) override;
};

class CSettingsZR3TimeDlg : public CSettingsFormPage {
public:
    static constexpr UINT IDD = 228;

    static constexpr UINT IDC_EDIT_DATE = 1097;
    static constexpr UINT IDC_EDIT_TIME = 1098;
    static constexpr UINT IDC_EDIT_ZONE = 1099;
    static constexpr UINT IDC_STATIC_DATE = 11101;
    static constexpr UINT IDC_STATIC_TIME = 11102;
    static constexpr UINT IDC_STATIC_CHANGE_INPUT = 11103;
    static constexpr UINT IDC_STATIC_INPUT_ON = 11104;
    static constexpr UINT IDC_STATIC_INPUT_OFF = 11105;
    static constexpr UINT IDC_STATIC_GPS_SYNC = 11106;
    static constexpr UINT IDC_STATIC_GPS_ON = 11107;
    static constexpr UINT IDC_STATIC_GPS_OFF = 11108;
    static constexpr UINT IDC_STATIC_ZONE = 11109;
    static constexpr UINT IDC_DATE_UP = 11201;
    static constexpr UINT IDC_DATE_DOWN = 11202;
    static constexpr UINT IDC_TIME_UP = 11203;
    static constexpr UINT IDC_TIME_DOWN = 11204;
    static constexpr UINT IDC_RADIO_INPUT_ON = 11205;
    static constexpr UINT IDC_RADIO_INPUT_OFF = 11206;
    static constexpr UINT IDC_RADIO_GPS_ON = 11207;
    static constexpr UINT IDC_RADIO_GPS_OFF = 11208;
    static constexpr UINT IDC_ZONE_UP = 11209;
    static constexpr UINT IDC_ZONE_DOWN = 11210;
    static constexpr UINT IDC_STATIC_REAR_TITLE = 11601;
    static constexpr UINT IDC_STATIC_REAR_TEXT = 11602;

    // What the zone edit shows for each zone index.
    static const std::array<const char*, 40> TimeZoneLabels;
    // Each zone's offset from GMT in minutes, east positive.
    static const std::array<int, 40> TimeZoneMinutes;

    explicit CSettingsZR3TimeDlg(korvi::settings_ui::SettingsPageHost& window);

    void UpdateForUnit() override;

    int ZoneIndex() const { return m_nZoneIndex; }

    CFieldEdit m_editDate;
    CFieldEdit m_editTime;
    CRyxImageEdit m_editZone;
    CRyxSkinButton m_btnDateUp, m_btnDateDown, m_btnTimeUp, m_btnTimeDown, m_btnZoneUp, m_btnZoneDown;
    COnOffPair m_input;
    COnOffPair m_gps;

protected:
    void LoadControls(const korvi::settings::CSettingsRecord& record) override;
    void ApplyDefaultControls(korvi::settings::DeviceUnit unit) override;
    void CollectControls(korvi::settings::CSettingsRecord& record) override;

    BOOL OnInitDialog() override;
    void DoDataExchange() override;

private:
    void OnInputOn();
    void OnInputOff();
    void OnGpsOn();
    void OnGpsOff();
    void OnDateUp() { StepDate(+1); }
    void OnDateDown() { StepDate(-1); }
    void OnTimeUp() { StepTime(+1); }
    void OnTimeDown() { StepTime(-1); }
    void OnZoneUp();
    void OnZoneDown();

    void StepDate(int step);
    void StepTime(int step);
    // Selects the field of the date (or time) edit under the press.
    void SelectFieldAt(CFieldEdit& edit, CPoint point, bool date);
    void ShowCurrentDateTime();
    void EnableClockControls(bool enable);
    void EnableZoneControls(bool enable);
    void ShowZone();
    // Places the controls for the interface language.
    void PlaceForLanguage();

    CRyxStaticTrans m_staticChangeInput, m_staticDate, m_staticTime, m_staticGpsSync, m_staticZone;
    CRyxStaticTrans m_staticRearTitle, m_staticRearText;

    int m_nZoneIndex = 0;
};
