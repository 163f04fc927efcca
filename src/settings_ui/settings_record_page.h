// The recording page (template 230): front-rear synchronisation (KX2 front unit), the length of
// driving recordings, parking recording with its voltages and shutdown timer, and the order in
// which old files are deleted with the card's space allocation. UI thread only.
#pragma once
#include "settings_ui/settings_form_page.h"
#include "skin/ryx_combo_box.h"
#include "skin/ryx_image_edit.h"
#include "skin/ryx_skin_button_repeat.h"

#include <QString>
#include <span>

namespace korvi::settings_ui {

// The recording page's texts (settings_record_texts.cpp).
std::span<const KeyText> RecordPageTexts();

// One voltage list of a unit at a vehicle voltage, in tenths of a volt: entry i reads
// first - i * step.
struct VoltageList {
    int firstTenths;
    int stepTenths;
    int count;
    int defaultIndex;

    int TenthsAt(int index) const { return firstTenths - index * stepTenths; }
    // The entry showing exactly `volts` (to the tenth); -1 when no entry does.
    int IndexOf(double volts) const;
};

struct VoltageLists {
    VoltageList parking;
    VoltageList shutdown;
};

// The parking and shutdown voltage lists of the unit for a 12 V or 24 V vehicle.
VoltageLists VoltageListsFor(settings::DeviceUnit unit, bool vehicle24V);

// "hh:mm" of the shutdown timer; minutes the box cannot show are clamped to 00:00 .. 99:59.
QString TimerText(int minutes);

}  // namespace korvi::settings_ui

// The shutdown timer box: a press selects the hours or the minutes instead of placing the caret,
// so the user picks the field the spin buttons step.
class CShutdownTimerEdit : public CRyxImageEdit {
public:
    // The character under the point, 0 .. length (the end past the last one).
    int CharacterUnder(CPoint point);

protected:
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
};

class CSettingsZR3RecordDlg : public CSettingsFormPage {
public:
    static constexpr UINT IDD = 230;

    static constexpr UINT IDC_SYNC_TITLE = 13091;
    static constexpr UINT IDC_SYNC_LABEL = 13092;
    static constexpr UINT IDC_SYNC_ON_CAPTION = 13093;
    static constexpr UINT IDC_SYNC_OFF_CAPTION = 13094;
    static constexpr UINT IDC_SYNC_ON = 13201;
    static constexpr UINT IDC_SYNC_OFF = 13202;
    static constexpr UINT IDC_DRIVE_TITLE = 13101;
    static constexpr UINT IDC_PERIOD_LABEL = 13102;
    static constexpr UINT IDC_PERIOD = 13213;
    static constexpr UINT IDC_DELETE_TITLE = 13121;
    static constexpr UINT IDC_ORDER_LABEL = 13122;
    static constexpr UINT IDC_ORDER = 13219;
    static constexpr UINT IDC_ALLOCATION_LABEL = 13123;
    static constexpr UINT IDC_NEM_CAPTION = 13124;
    static constexpr UINT IDC_NEM = 13220;
    static constexpr UINT IDC_NM_E_CAPTION = 13125;
    static constexpr UINT IDC_NM_E = 13221;
    static constexpr UINT IDC_PARK_TITLE = 13103;
    static constexpr UINT IDC_ALWAYS_LABEL = 13104;
    static constexpr UINT IDC_ALWAYS_ON_CAPTION = 13105;
    static constexpr UINT IDC_ALWAYS_OFF_CAPTION = 13106;
    static constexpr UINT IDC_ALWAYS_ON = 13203;
    static constexpr UINT IDC_ALWAYS_OFF = 13204;
    static constexpr UINT IDC_INTERVAL_LABEL = 13107;
    static constexpr UINT IDC_INTERVAL = 13214;
    static constexpr UINT IDC_VEHICLE_LABEL = 13108;
    static constexpr UINT IDC_VEHICLE = 13215;
    static constexpr UINT IDC_PARK_USE_LABEL = 13109;
    static constexpr UINT IDC_PARK_USE_ON_CAPTION = 13110;
    static constexpr UINT IDC_PARK_USE_OFF_CAPTION = 13111;
    static constexpr UINT IDC_PARK_USE_ON = 13205;
    static constexpr UINT IDC_PARK_USE_OFF = 13206;
    static constexpr UINT IDC_PARK_VOLTAGE_LABEL = 13112;
    static constexpr UINT IDC_PARK_VOLTAGE = 13216;
    static constexpr UINT IDC_TIMER_LABEL = 13113;
    static constexpr UINT IDC_TIMER = 1106;
    static constexpr UINT IDC_TIMER_UP = 13207;
    static constexpr UINT IDC_TIMER_DOWN = 13208;
    static constexpr UINT IDC_SHUTDOWN_USE_LABEL = 13114;
    static constexpr UINT IDC_SHUTDOWN_USE_ON_CAPTION = 13115;
    static constexpr UINT IDC_SHUTDOWN_USE_OFF_CAPTION = 13116;
    static constexpr UINT IDC_SHUTDOWN_USE_ON = 13209;
    static constexpr UINT IDC_SHUTDOWN_USE_OFF = 13210;
    static constexpr UINT IDC_SHUTDOWN_VOLTAGE_LABEL = 13117;
    static constexpr UINT IDC_SHUTDOWN_VOLTAGE = 13218;
    static constexpr UINT IDC_DRIVE_SHUTDOWN_LABEL = 13118;
    static constexpr UINT IDC_DRIVE_SHUTDOWN_ON_CAPTION = 13119;
    static constexpr UINT IDC_DRIVE_SHUTDOWN_OFF_CAPTION = 13120;
    static constexpr UINT IDC_DRIVE_SHUTDOWN_ON = 13211;
    static constexpr UINT IDC_DRIVE_SHUTDOWN_OFF = 13212;

    explicit CSettingsZR3RecordDlg(korvi::settings_ui::SettingsPageHost& window);

    // Places the controls for the unit and the language; the voltage lists are refilled for the
    // unit and keep the voltages they showed.
    void UpdateForUnit() override;

    // Empties both voltage lists, fills them for the unit and the vehicle voltage (12 or 24) and
    // selects the unit's default entries.
    void FillVoltageLists(int vehicleVolts);

    // Handlers, public so that their rules can be driven as the controls drive them.
    void OnVehicleVoltageChanged();
    void OnDeletingOrderChanged();
    void OnParkingVoltageOn();
    void OnParkingVoltageOff();
    void OnShutdownVoltageOn();
    void OnShutdownVoltageOff();
    void OnTimerClick(CPoint point);
    void OnTimerUp();
    void OnTimerDown();

    COnOffPair m_sync;
    COnOffPair m_parkAlways;
    COnOffPair m_parkVoltageUse;
    COnOffPair m_shutdownVoltageUse;
    COnOffPair m_driveShutdown;

    CRYXComboBox m_listPeriod;
    CRYXComboBox m_listOrder;
    CRYXComboBox m_listNormalEventMotion;
    CRYXComboBox m_listNormalMotionEvent;
    CRYXComboBox m_listInterval;
    CRYXComboBox m_listVehicle;
    CRYXComboBox m_listParkVoltage;
    CRYXComboBox m_listShutdownVoltage;

    CShutdownTimerEdit m_editTimer;
    CRyxSkinButtonRepeat m_btnTimerUp;
    CRyxSkinButtonRepeat m_btnTimerDown;

    CRyxStaticTrans m_titleSync;
    CRyxStaticTrans m_labelSync;
    CRyxStaticTrans m_titleDrive;
    CRyxStaticTrans m_labelPeriod;
    CRyxStaticTrans m_titleDelete;
    CRyxStaticTrans m_labelOrder;
    CRyxStaticTrans m_labelAllocation;
    CRyxStaticTrans m_captionNormalEventMotion;
    CRyxStaticTrans m_captionNormalMotionEvent;
    CRyxStaticTrans m_titlePark;
    CRyxStaticTrans m_labelAlways;
    CRyxStaticTrans m_labelInterval;
    CRyxStaticTrans m_labelVehicle;
    CRyxStaticTrans m_labelParkUse;
    CRyxStaticTrans m_labelParkVoltage;
    CRyxStaticTrans m_labelTimer;
    CRyxStaticTrans m_labelShutdownUse;
    CRyxStaticTrans m_labelShutdownVoltage;
    CRyxStaticTrans m_labelDriveShutdown;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange() override;

    void LoadControls(const korvi::settings::CSettingsRecord& record) override;
    void ApplyDefaultControls(korvi::settings::DeviceUnit unit) override;
    void CollectControls(korvi::settings::CSettingsRecord& record) override;

private:
    korvi::settings_ui::VoltageLists Lists();
    bool Vehicle24V() { return m_listVehicle.GetCurSel() == 1; }
    void FillVoltageList(CRYXComboBox& list, const korvi::settings_ui::VoltageList& entries);
    void EnableParkingVoltage(bool enable);
    void EnableShutdownVoltage(bool enable);
    void SetTimerText(const QString& text);
    void StepTimer(int direction);
    void Place();
};
