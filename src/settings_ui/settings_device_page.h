// The device page (template 232): the camera's Wi-Fi access point, the remote monitoring (DDNS)
// connection, the G sensor and motion sensor sensitivities and the LED. The rear unit of a KX2 has
// no access point: its Wi-Fi rows are hidden and the MAC address moves up under the title.
#pragma once
#include "settings_ui/settings_form_page.h"
#include "skin/ryx_combo_box.h"
#include "skin/ryx_image_edit.h"
#include "skin/ryx_image_slider.h"

#include <array>
#include <span>

namespace korvi::settings_ui {
// The device page's own texts.
std::span<const KeyText> DeviceTexts();
}  // namespace korvi::settings_ui

// A text box that lets only some typed characters through (backspace is a key, not a character,
// and always passes).
class CDeviceTextEdit : public CRyxImageEdit {
public:
    enum class Accepts { kAnything, kNameCharacters, kLettersAndDigits };
    Accepts m_accepts = Accepts::kAnything;

    static bool Accepted(Accepts accepts, QChar ch);
    // How many characters of the text the box would not take from the keyboard.
    qsizetype Refused(const QString& text) const;

protected:
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
};

class CSettingsZR3DeviceDlg : public CSettingsFormPage {
public:
    static constexpr UINT IDD = 232;

    static constexpr UINT IDC_WIFI_TITLE = 15101;
    static constexpr UINT IDC_SSID = 1091;
    static constexpr UINT IDC_WIFI_PASSWORD = 1092;
    static constexpr UINT IDC_DDNS_SSID = 1093;
    static constexpr UINT IDC_DDNS_PASSWORD = 1094;
    static constexpr UINT IDC_MAC_LABEL = 15112;
    static constexpr UINT IDC_MAC_VALUE = 15113;
    static constexpr UINT IDC_INPUT_ON = 15201;
    static constexpr UINT IDC_INPUT_OFF = 15202;
    static constexpr UINT IDC_SHOW_PASSWORD_ON = 15203;
    static constexpr UINT IDC_SHOW_PASSWORD_OFF = 15204;
    static constexpr UINT IDC_DDNS_ON = 15205;
    static constexpr UINT IDC_DDNS_OFF = 15206;
    static constexpr UINT IDC_SHOW_DDNS_PASSWORD_ON = 15207;
    static constexpr UINT IDC_SHOW_DDNS_PASSWORD_OFF = 15208;
    static constexpr UINT IDC_BOOT_START_ON = 15209;
    static constexpr UINT IDC_BOOT_START_OFF = 15210;
    static constexpr UINT IDC_LED_DRIVING_ON = 15220;
    static constexpr UINT IDC_LED_DRIVING_OFF = 15221;
    static constexpr UINT IDC_LED_PARKING_ON = 15222;
    static constexpr UINT IDC_LED_PARKING_OFF = 15223;
    static constexpr UINT IDC_GSENSOR_FIRST = 15240;  // driving X, Y, Z, parking X, Y, Z
    static constexpr UINT IDC_MOTION = 15246;
    static constexpr UINT IDC_WIFI_TIMER = 15250;
    static constexpr UINT IDC_WIFI_CHANNEL = 15251;
    static constexpr UINT IDC_DDNS_SECURITY = 15252;

    // Security list entries.
    static constexpr int kSecurityNone = 0;
    static constexpr int kSecurityWpa = 2;

    explicit CSettingsZR3DeviceDlg(korvi::settings_ui::SettingsPageHost& window);

    void UpdateForUnit() override;

    // Every Wi-Fi name of the unit starts with this: "KORVI-KX1" or "KORVI-KX2".
    static QString SsidPrefix(korvi::settings::DeviceUnit unit);
    // The stored motion sensitivity of a slider level 1..9 ((level + 93) mod 100); 99, the value
    // of level 6, for any other position.
    static int MotionValueOfLevel(int level);
    // The level a stored motion sensitivity shows as; 6 for a value no level stores.
    static int MotionLevelOfValue(int value);

    // The last Wi-Fi name with the unit's prefix the box held; empty until there was one.
    const QString& LastSsid() const { return m_strSsid; }

    static constexpr size_t kLabelCount = 34;
    // The page's labels and titles in the order of its label table.
    std::array<CRyxStaticTrans, kLabelCount> m_labels;
    COnOffPair m_pairInput;
    COnOffPair m_pairShowPassword;
    COnOffPair m_pairDdns;
    COnOffPair m_pairShowDdnsPassword;
    COnOffPair m_pairBootStart;
    COnOffPair m_pairLedDriving;
    COnOffPair m_pairLedParking;
    CDeviceTextEdit m_editSsid;
    CDeviceTextEdit m_editPassword;
    CDeviceTextEdit m_editDdnsSsid;
    CDeviceTextEdit m_editDdnsPassword;
    CRYXComboBox m_comboTimer;
    CRYXComboBox m_comboChannel;
    CRYXComboBox m_comboSecurity;
    std::array<CRyxImageSlider, 6> m_sliderGSensor;
    CRyxImageSlider m_sliderMotion;
    std::array<CRyxStaticTrans, 6> m_valueGSensor;
    CRyxStaticTrans m_valueMotion;

protected:
    void LoadControls(const korvi::settings::CSettingsRecord& record) override;
    void ApplyDefaultControls(korvi::settings::DeviceUnit unit) override;
    void CollectControls(korvi::settings::CSettingsRecord& record) override;

    BOOL OnInitDialog() override;
    void DoDataExchange() override;
    void OnHScroll(UINT code, UINT pos, CWnd* scrollBar) override;

    void OnChangeInputOn();
    void OnChangeInputOff();
    void OnShowPasswordOn();
    void OnShowPasswordOff();
    void OnRemoteMonitoringOn();
    void OnRemoteMonitoringOff();
    void OnShowRemotePasswordOn();
    void OnShowRemotePasswordOff();
    void OnSsidChanged();
    void OnPasswordChanged();
    void OnPasswordKillFocus();
    void OnSecurityChanged();

private:
    // Where the focus went when the Wi-Fi password box lost it with a password of a wrong length.
    enum class FocusWent { kShowRadio, kMaskRadio, kElsewhere };
    LRESULT OnCheckPasswordLength(WPARAM went, LPARAM);

    // Sets a box's text without it counting as the user's edit.
    void SetQuietly(CDeviceTextEdit& box, const QString& text);
    static void CaretToEnd(CDeviceTextEdit& box);
    static void Mask(CDeviceTextEdit& box, bool mask);
    void EnableRemoteMonitoring(bool enable);
    void SetSliderValue(CRyxImageSlider& slider, CRyxStaticTrans& value, int position, int shown);
    CRyxStaticTrans& Label(UINT id);

    QString m_strSsid;
    // The last password the box held that passes its character filter.
    QString m_strPassword;
    bool m_bSettingText = false;
};
