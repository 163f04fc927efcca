/*
 * Holds the device page's texts, one row per lookup key with an English, Japanese, Korean and
 * Russian string in that order, and hands the table out as a span. Rows in different sections may
 * share a string yet keep their own keys, as the Wi-Fi and DDNS "Name" and "Password" rows do. The
 * Russian minute suffix keeps its leading space, so it is joined straight onto a number.
 */
#include "settings_ui/settings_device_page.h"

namespace korvi::settings_ui {
namespace {

// "\n" breaks a line.
constexpr KeyText kTexts[] = {
    {"DEVICE1_0_0", "Wi-Fi", "Wi-Fi", "Wi-Fi", "Wi-Fi"},
    {"DEVICE1_1_0", "Change Input", "入力変更", "입력 변경", "Изменить"},
    {"DEVICE1_2_0", "Name", "名前", "이름", "Имя"},
    {"DEVICE1_3_0", "Password", "パスワード", "비밀번호", "Пароль"},
    {"DEVICE1_4_0", "Display Password", "パスワード表示", "비밀번호 표시", "Показать пароль"},
    {"DEVICE1_5_0", "Auto Shutdown\nTimer", "自動オフ\nタイマー", "자동 종료\n타이머", "Таймер\nотключения"},
    {"DEVICE1_6_0", "Channel", "チャンネル", "채널", "Канал"},
    {"DEVICE1_7_0", "MAC address", "MAC address", "MAC address", "MAC address"},
    {"DEVICE2_0_0", "G Sensor Sensitivity", "Gセンサー感度", "G 센서 감도", "Чувствительность G-датчика"},
    {"DEVICE2_1_0", "Driving\nSensor", "走行中\nセンサー", "주행\n센서", "При\nезде"},
    {"DEVICE2_4_0", "Parking\nSensor", "駐車中\nセンサー", "주차\n센서", "На\nстоянке"},
    {"DEVICE2_7_1", "Low", "低", "낮음", "Низкая"},
    {"DEVICE2_7_2", "High", "高", "높음", "Высокая"},
    {"DEVICE3_0_0", "Remote Monitoring(DDNS) Connection", "遠隔モニタリング(DDNS)接続", "원격 모니터링(DDNS) 연결",
     "Удалённый мониторинг (DDNS)"},
    {"DEVICE3_1_0", "Use remote monitoring connection", "遠隔モニタリング接続を使用", "원격 모니터링 연결 사용",
     "Использовать удалённый мониторинг"},
    {"DEVICE3_2_0", "It works when pressing the button three times.", "ボタンを3回押すと動作します。",
     "버튼을 세 번 누르면 동작합니다.", "Включается тройным нажатием кнопки."},
    {"DEVICE3_3_0", "Name", "名前", "이름", "Имя"},
    {"DEVICE3_4_0", "Security", "セキュリティ", "보안", "Защита"},
    {"DEVICE3_4_1_1", "None", "なし", "없음", "Нет"},
    {"DEVICE3_5_0", "Password", "パスワード", "비밀번호", "Пароль"},
    {"DEVICE3_6_0", "Display Password", "パスワード表示", "비밀번호 표시", "Показать пароль"},
    {"DEVICE3_7_0", "Automatic start of remote monitoring connection when booting",
     "起動時に遠隔モニタリング接続を自動開始", "부팅 시 원격 모니터링 연결 자동 시작",
     "Запускать удалённый мониторинг при включении"},
    {"DEVICE4_0_0", "Motion Sensor Sensitivity", "モーションセンサー感度", "모션 센서 감도",
     "Чувствительность датчика движения"},
    {"DEVICE6_0_0", "LED", "LED", "LED", "LED"},
    {"DEVICE6_1_0", "LED On During Driving Recording", "走行録画中のLED点灯", "주행 녹화 중 LED 켜짐",
     "Индикатор при записи в движении"},
    {"DEVICE6_2_0", "LED On During Parking Recording", "駐車録画中のLED点灯", "주차 녹화 중 LED 켜짐",
     "Индикатор при записи на стоянке"},
    {"DEVICE_PASSWORD_LENGTH", "Your name must be 9-24 characters and password must be 8-16 numbers or characters.",
     "名前は9～24文字、パスワードは8～16文字の英数字で入力してください。",
     "이름은 9~24자, 비밀번호는 8~16자의 숫자 또는 문자여야 합니다.",
     "Имя должно содержать от 9 до 24 символов, пароль — от 8 до 16 букв или цифр."},
    {"MINUTE", "min", "分", "분", " мин"},
};

}  // namespace

// The span views the static table itself, so it stays valid for the whole run, and a row added to
// the table is returned with no change here.
std::span<const KeyText> DeviceTexts() { return kTexts; }

}  // namespace korvi::settings_ui
