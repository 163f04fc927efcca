// The recording page's texts in English, Japanese, Korean and Russian ("\n" breaks a label).
#include "settings_ui/settings_record_page.h"

namespace korvi::settings_ui {
namespace {

// Each entry is a key followed by its English, Japanese, Korean and Russian texts, in KeyText's
// field order. Lookups scan by key, so a key listed twice would only ever show its first entry.
// RECORD5_1_1 to RECORD5_1_3 are the three deletion orders listed under RECORD5_1_0.
// RECORD2_7_0_MESSAGE is the yes/no question about turning auto shutdown voltage off.
constexpr KeyText kRecordTexts[] = {
    {"RECORD1_0_0", "Front-Rear recording synchronization", "前後カメラの録画同期", "전후방 녹화 동기화",
     "Синхронизация записи камер"},
    {"RECORD1_1_0", "Front based recording synchronization", "フロントカメラ基準で\n録画を同期",
     "전방 카메라 기준\n녹화 동기화", "Синхронизация\nпо передней камере"},
    {"RECORD3_0_0", "Driving Recording", "走行録画", "주행 녹화", "Запись в движении"},
    {"RECORD3_1_0", "Recording\nSave Period", "録画ファイル\nの長さ", "녹화 저장\n주기", "Длина\nфайла"},
    {"RECORD2_0_0", "Parking Recording", "駐車録画", "주차 녹화", "Запись на стоянке"},
    {"RECORD2_1_0", "Enable Continuous\nRecording", "駐車中も常時録画", "주차 중 상시 녹화", "Непрерывная\nзапись"},
    {"RECORD2_2_0", "Change to Parking Recording Interval", "駐車モード\n移行時間", "주차 녹화\n전환 시간",
     "Переход\nв режим\nстоянки"},
    {"RECORD2_3_0", "Vehicle\nVoltage", "車両電圧", "차량 전압", "Бортовая\nсеть"},
    {"RECORD2_4_0", "Use Parking Recording Voltage", "駐車録画電圧を使用", "주차 녹화 전압 사용",
     "Порог напряжения\nзаписи на стоянке"},
    {"RECORD2_5_0", "Parking\nVoltage", "駐車電圧", "주차 전압", "Порог\nстоянки"},
    {"RECORD2_6_0", "Shutdown\nTimer(hh:mm)", "電源オフ\nタイマー(時:分)", "종료 타이머\n(시:분)",
     "Отключить\nчерез\n(чч:мм)"},
    {"RECORD2_7_0", "Use Auto Shutdown\nVoltage", "自動電源オフ電圧を使用", "자동 종료 전압 사용",
     "Автоотключение\nпо напряжению"},
    {"RECORD2_8_0", "Shutdown Voltage", "電源オフ\n電圧", "종료 전압", "Отключать\nпри"},
    {"RECORD2_9_0", "Usage of shutdown voltage while driving", "走行中も電源オフ\n電圧を使用",
     "주행 중에도\n종료 전압 사용", "Автоотключение\nи в движении"},
    {"RECORD5_0_0", "File Deletion Settings", "ファイル削除設定", "파일 삭제 설정", "Удаление файлов"},
    {"RECORD5_1_0", "Deleting\nOrder", "削除の\n順序", "삭제\n순서", "Порядок\nудаления"},
    {"RECORD5_1_1", "Chronological", "古い順", "오래된 순서", "От старых к новым"},
    {"RECORD5_1_2", "Normal, Event, Motion", "常時、イベント、モーション", "상시, 이벤트, 모션",
     "Обычные, события, движение"},
    {"RECORD5_1_3", "Normal+Motion, Event", "常時+モーション、イベント", "상시+모션, 이벤트",
     "Обычные+движение, события"},
    {"RECORD5_2_0", "Storage Space Allocation\n(N: Normal/E: Event/M: Motion)",
     "保存容量の配分\n(N: 常時/E: イベント/M: モーション)", "저장 공간 배분\n(N: 상시/E: 이벤트/M: 모션)",
     "Распределение места\n(N: обычные/E: события/M: движение)"},
    {"MINUTE", "min", "分", "분", "мин"},
    {"RECORD2_7_0_MESSAGE",
     "If you do not use auto shutdown voltage, there is a risk of battery discharge.\nDo you want to disable auto "
     "shutdown voltage?",
     "自動電源オフ電圧を使用しないと、バッテリーが上がるおそれがあります。\n自動電源オフ電圧をオフにしますか？",
     "자동 종료 전압을 사용하지 않으면 배터리가 방전될 위험이 있습니다.\n자동 종료 전압을 해제하시겠습니까?",
     "Без автоотключения по напряжению аккумулятор может разрядиться.\nОтключить автоотключение по напряжению?"},
};

}  // namespace

// The span covers the whole static array, with its size taken from the array itself. It stays
// valid for the program's lifetime, so callers may keep it and pass it to LookupKeyText.
std::span<const KeyText> RecordPageTexts() { return kRecordTexts; }

}  // namespace korvi::settings_ui
