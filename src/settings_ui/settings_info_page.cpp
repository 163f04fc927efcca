/*
 * Runs the settings window's information page: card space, versions, resetting the pages to
 * initial values, and formatting the card. On opening it shows sample figures; a worker thread
 * then measures the card and its three recording kinds and hands the result back to the UI thread
 * through a receiver object the page owns. Versions come from the settings holder's device record
 * on every load. A format first checks what the card root is and refuses folders, system disks and
 * fixed disks. It then asks for confirmation, copies both settings files off the card, formats,
 * and writes the files back to the new root.
 */
#include "settings_ui/settings_info_page.h"

#include "platform/shell/card_formatter.h"
#include "platform/shell/volume_monitor.h"
#include "platform/ui/app_language.h"
#include "platform/ui/modal_host.h"
#include "settings_ui/card_format_dlgs.h"
#include "settings_ui/settings_window_owner.h"

#include <QStandardPaths>
#include <QThread>

#include <array>
#include <cctype>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

using korvi::settings::CSettingsInfo;
using korvi::settings::CSettingsRecord;
using korvi::settings::DeviceUnit;
using korvi::shell::FormatOutcome;
using korvi::shell::FormatTarget;
using korvi::shell::Refusal;
using korvi::shell::TargetLookup;

namespace {

constexpr UINT IDS_VERSION = 320;
constexpr UINT IDS_PORTABLE_DISK = 429;
constexpr UINT IDS_FORMAT_WARNING = 431;
constexpr UINT IDS_FORMAT_PROMPT = 432;
constexpr UINT IDS_INITIALIZE_ASK = 445;
constexpr UINT IDB_BUTTON = 442;
constexpr UINT IDB_BUTTON_PRESSED = 444;
constexpr UINT IDB_BUTTON_HOVERED = 443;

// What the program itself says about a format; the camera's texts come from the string table.
// %1 the card's root, %2 the device, %3 the label now, %4 the new label, %5 a detail.
constexpr korvi::settings_ui::KeyText kTexts[] = {
    {"folder", "%1 is a folder on this computer, not a memory card drive: only a memory card can be formatted.",
     "%1 "
     "はこのコンピューターのフォルダーで、メモリーカードのドライブではありません。フォーマットできるのはメモリーカード"
     "だけです。",
     "%1 은(는) 이 컴퓨터의 폴더이며 메모리 카드 드라이브가 아닙니다. 메모리 카드만 포맷할 수 있습니다.",
     "%1 — папка на этом компьютере, а не карта памяти: форматировать можно только карту памяти."},
    {"fixed", "%1 (%2) is not a removable drive: it is not formatted.",
     "%1 (%2) はリムーバブルドライブではないため、フォーマットしません。",
     "%1 (%2) 은(는) 이동식 드라이브가 아니므로 포맷하지 않습니다.",
     "%1 (%2) не является съёмным диском и не будет отформатирован."},
    {"system", "%1 (%2) is on the disk that holds the system: it is not formatted.",
     "%1 (%2) はシステムのあるディスクのため、フォーマットしません。",
     "%1 (%2) 은(는) 시스템이 있는 디스크이므로 포맷하지 않습니다.",
     "%1 (%2) находится на системном диске и не будет отформатирован."},
    {"unavailable", "The memory card %1 cannot be formatted: the disk service (udisks2) cannot be reached.\n%5",
     "メモリーカード %1 をフォーマットできません。ディスクサービス (udisks2) に接続できません。\n%5",
     "메모리 카드 %1 을(를) 포맷할 수 없습니다. 디스크 서비스(udisks2)에 연결할 수 없습니다.\n%5",
     "Невозможно отформатировать карту памяти %1: служба дисков (udisks2) недоступна.\n%5"},
    {"step",
     "Device: %2\nMemory card: %1 (%3)\nNew file system: FAT, label %4\n\nAll data on the memory card will be "
     "erased. Press [Start] to format it.",
     "デバイス: %2\nメモリーカード: %1 (%3)\n新しいファイルシステム: FAT、ラベル "
     "%4\n\nメモリーカードのすべてのデータが消去されます。"
     "[開始] を押すとフォーマットします。",
     "장치: %2\n메모리 카드: %1 (%3)\n새 파일 시스템: FAT, 레이블 %4\n\n메모리 카드의 모든 데이터가 삭제됩니다. "
     "[시작]을 누르면 포맷합니다.",
     "Устройство: %2\nКарта памяти: %1 (%3)\nНовая файловая система: FAT, метка %4\n\nВсе данные на карте памяти "
     "будут удалены. Нажмите [Начать], чтобы отформатировать её."},
    {"noBackup", "The memory card was not formatted: its settings could not be saved to %5.",
     "メモリーカードはフォーマットされませんでした。設定を %5 に保存できませんでした。",
     "메모리 카드를 포맷하지 않았습니다. 설정을 %5 에 저장할 수 없습니다.",
     "Карта памяти не отформатирована: не удалось сохранить её настройки в %5."},
    {"failed", "The memory card was not formatted.\n%5", "メモリーカードはフォーマットされませんでした。\n%5",
     "메모리 카드를 포맷하지 못했습니다.\n%5", "Карта памяти не отформатирована.\n%5"},
    {"notRestored",
     "The memory card's settings files could not be written back. They are kept in %5: copy them to the card's "
     "Config folder.",
     "メモリーカードの設定ファイルを書き戻せませんでした。%5 に保存してあります。カードの Config "
     "フォルダーにコピーしてください。",
     "메모리 카드의 설정 파일을 다시 쓰지 못했습니다. %5 에 보관되어 있으니 카드의 Config 폴더에 복사하십시오.",
     "Не удалось записать файлы настроек обратно на карту. Они сохранены в %5: скопируйте их в папку Config "
     "на карте."},
};

// Whole kilobytes of one file, or 0 when it is no recording of the kind.
std::uint64_t KindKilobytes(const std::filesystem::directory_entry& entry, std::string_view kind)
{
    std::error_code error;
    if (!entry.is_regular_file(error))
        return 0;
    const std::string name = entry.path().filename().string();
    // Characters 17 to 19 hold the kind, so a shorter name has none.
    if (name.size() < 19 || kind.size() != 3)
        return 0;
    const auto upper = [](std::string_view text) {
        std::string out(text);
        for (char& c : out)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return out;
    };
    // The last four characters must read .AVI or .MP4 in any case; the name is at least 19 long
    // here, so both substrings are in range.
    const std::string extension = upper(std::string_view(name).substr(name.size() - 4));
    if (extension != ".AVI" && extension != ".MP4")
        return 0;
    // Compares the three characters at zero-based offset 16 with the kind, ignoring case, so kind
    // NOR matches nor, Nor or NOR there.
    if (upper(std::string_view(name).substr(16, 3)) != upper(kind))
        return 0;
    const std::uintmax_t size = entry.file_size(error);
    // The shift truncates: a 2047-byte file counts as 1 KB, and a size that cannot be read counts
    // as 0.
    return error ? 0 : static_cast<std::uint64_t>(size) >> 10;
}

// Takes megabytes and shows gigabytes with one decimal: 5632 MB gives 5.5 GB. The quotient passes
// through float before formatting.
QString Gigabytes(double megabytes) { return QString::asprintf("%.1f GB", double(float(megabytes / 1024.0))); }

std::optional<std::string> FileBytes(const std::filesystem::path& path)
{
    // An unopenable file gives no value, so FormatCard treats a file that was missing both before
    // and after as unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Both files as they are written back after the format (unit KX1, so every key is written).
bool WriteBoth(const std::filesystem::path& folder, const CSettingsRecord& device, const CSettingsRecord& pcm)
{
    // The settings file writer makes only the file's own folder; the data folder may not exist yet.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The writes go through copies, so `device` and `pcm` stay as they were whatever the writer
    // does with its record.
    CSettingsRecord deviceCopy = device;
    CSettingsRecord pcmCopy = pcm;
    // The second file is written only if the first one was; on false the caller removes whatever
    // got written.
    return CSettingsInfo::WriteSettingsFile(DeviceUnit::KX1, deviceCopy, folder / "setting.ini") &&
           CSettingsInfo::WriteSettingsFile(DeviceUnit::KX1, pcmCopy, folder / "setting_pcm.ini");
}

void RemoveBackup(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::remove(folder / "setting.ini", error);
    std::filesystem::remove(folder / "setting_pcm.ini", error);
    std::filesystem::remove(folder, error);  // only when nothing else is in it
}

}  // namespace

std::filesystem::path korvi::settings_ui::CardFormatOwner::FormatBackupFolder() const
{
    // The backup goes to the application's writable data folder, away from the card, in a
    // subfolder named card-format-backup.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return std::filesystem::path(data.toStdString()) / "card-format-backup";
}

CSettingsZR3InfoDlg::CSettingsZR3InfoDlg(korvi::settings_ui::SettingsPageHost& window)
    : CSettingsFormPage(IDD, window, {}, kTexts)
{
    // Routes the page's Format and Initialize buttons to their handlers.
    MapCommand(IDC_FORMAT, &CSettingsZR3InfoDlg::OnFormatCard);
    MapCommand(IDC_INITIALIZE, &CSettingsZR3InfoDlg::OnInitializeSettings);
}

CSettingsZR3InfoDlg::~CSettingsZR3InfoDlg() = default;

// Sums the kilobytes of every recording of one kind directly in `folder`; subfolders are not
// searched.
std::uint64_t CSettingsZR3InfoDlg::ComputeKindUsage(const std::filesystem::path& folder, std::string_view kind)
{
    std::uint64_t kilobytes = 0;
    std::error_code error;
    // A missing or unreadable folder gives 0, and an error part-way stops the loop with the sum so
    // far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        kilobytes += KindKilobytes(*it, kind);
    return kilobytes;
}

CSettingsZR3InfoDlg::Space CSettingsZR3InfoDlg::MeasureSpace(const std::string& cardRoot)
{
    Space space;
    // Byte counts are cut to whole megabytes before Gigabytes: 8589934592 bytes give 8192 MB,
    // shown as 8.0 GB.
    const korvi::shell::DiskSpace disk = korvi::shell::ReadDiskSpace(cardRoot);
    // A volume that cannot be asked has no figures to show, rather than made-up ones.
    space.total = disk.ok ? Gigabytes(double(disk.totalBytes >> 20)) : QStringLiteral("-");
    space.free = disk.ok ? Gigabytes(double(disk.freeBytes >> 20)) : QStringLiteral("-");
    const std::filesystem::path recordings = std::filesystem::path(cardRoot) / "Recordings";
    // Normal, event and motion use come from the Recordings folder. Kilobytes divided by 1024 give
    // the megabytes Gigabytes expects, so 5767168 KB shows as 5.5 GB.
    QString* kinds[] = {&space.normal, &space.event, &space.motion};
    const char* codes[] = {"NOR", "EVT", "MOT"};
    for (size_t i = 0; i < 3; ++i)
        *kinds[i] = Gigabytes(double(ComputeKindUsage(recordings, codes[i])) / 1024.0);
    return space;
}

void CSettingsZR3InfoDlg::DoDataExchange()
{
    const std::pair<CRyxStaticTrans*, UINT> labels[] = {
        {&m_staticTitleCard, IDC_TITLE_CARD},
        {&m_staticTotalLabel, IDC_TOTAL_LABEL},
        {&m_staticTotal, IDC_TOTAL},
        {&m_staticFreeLabel, IDC_FREE_LABEL},
        {&m_staticFree, IDC_FREE},
        {&m_staticUsedLabel, IDC_USED_LABEL},
        {&m_staticNormalLabel, IDC_NORMAL_LABEL},
        {&m_staticNormal, IDC_NORMAL},
        {&m_staticEventLabel, IDC_EVENT_LABEL},
        {&m_staticEvent, IDC_EVENT},
        {&m_staticMotionLabel, IDC_MOTION_LABEL},
        {&m_staticMotion, IDC_MOTION},
        {&m_staticTitleFormat, IDC_TITLE_FORMAT},
        {&m_staticFormatNote, IDC_FORMAT_NOTE},
        {&m_staticTitleVersion, IDC_TITLE_VERSION},
        {&m_staticFirmwareLabel, IDC_FIRMWARE_LABEL},
        {&m_staticFirmware, IDC_FIRMWARE},
        {&m_staticBuildLabel, IDC_BUILD_LABEL},
        {&m_staticBuild, IDC_BUILD},
        {&m_staticProgramLabel, IDC_PROGRAM_LABEL},
        {&m_staticProgram, IDC_PROGRAM},
        {&m_staticTitleInit, IDC_TITLE_INIT},
        {&m_staticInitNote, IDC_INIT_NOTE},
        {&m_staticTitleSupport, IDC_TITLE_SUPPORT},
        {&m_staticSupport, IDC_SUPPORT},
        {&m_staticSupportMore, IDC_SUPPORT_MORE},
    };
    // Each label is bound to its template control by id before OnInitDialog styles it.
    for (const auto& [label, id] : labels)
        label->SubclassDlgItem(id, this);
    m_btnFormat.SubclassDlgItem(IDC_FORMAT, this);
    m_btnInitialize.SubclassDlgItem(IDC_INITIALIZE, this);
}

BOOL CSettingsZR3InfoDlg::OnInitDialog()
{
    CSettingsFormPage::OnInitDialog();

    // Headings and labels take their texts from the language string table by id.
    const std::pair<CRyxStaticTrans*, UINT> titles[] = {{&m_staticTitleCard, 407},
                                                        {&m_staticTitleFormat, 414},
                                                        {&m_staticTitleVersion, 418},
                                                        {&m_staticTitleInit, 441},
                                                        {&m_staticTitleSupport, 421}};
    for (const auto& [title, id] : titles) {
        StyleTitle(*title);
        title->SetWindowText(LoadLangString(id));
    }
    const std::pair<CRyxStaticTrans*, UINT> labels[] = {
        {&m_staticTotalLabel, 408},  {&m_staticFreeLabel, 409},  {&m_staticUsedLabel, 410},
        {&m_staticNormalLabel, 411}, {&m_staticEventLabel, 412}, {&m_staticMotionLabel, 413},
        {&m_staticFormatNote, 416},  {&m_staticBuildLabel, 419}, {&m_staticProgramLabel, 417},
        {&m_staticInitNote, 442},    {&m_staticSupport, 422},    {&m_staticSupportMore, 423}};
    for (const auto& [label, id] : labels) {
        StyleLabel(*label);
        label->SetWindowText(LoadLangString(id));
    }
    StyleLabel(m_staticFirmwareLabel);
    // The firmware label's text names KX1; for a KX2 unit that name is replaced.
    QString firmware = LoadLangString(415);
    if (m_window.Unit() != DeviceUnit::KX1)
        firmware.replace(QStringLiteral("KX1"), QStringLiteral("KX2"));
    m_staticFirmwareLabel.SetWindowText(firmware);

    // Until the card is measured the values show what the camera's own tool shows.
    const std::pair<CRyxStaticTrans*, const char*> values[] = {
        {&m_staticTotal, "05.4 GB"},      {&m_staticFree, "2.7 GB"},   {&m_staticNormal, "8.2 GB"},
        {&m_staticEvent, "4.5 GB"},       {&m_staticMotion, "0.5 GB"}, {&m_staticFirmware, "1.0.0"},
        {&m_staticBuild, "201208_00001"}, {&m_staticProgram, "1.0.0"}};
    // The values get the value colours but no underline, unlike StyleValue.
    for (const auto& [value, text] : values) {
        StyleLabel(*value);
        value->m_crText = RGB(248, 58, 10);
        value->m_crBackground = RGB(33, 33, 33);
        value->SetWindowText(QString::fromLatin1(text));
    }

    for (CRyxSkinButton* button : {&m_btnFormat, &m_btnInitialize})
        button->SetBitmaps(IDB_BUTTON, IDB_BUTTON_PRESSED, IDB_BUTTON_HOVERED);
    m_btnFormat.SetWindowText(LoadLangString(444));
    m_btnInitialize.SetWindowText(LoadLangString(443));

    // The support note has the page's whole width below the last separator; the Russian one
    // takes two lines even so.
    if (GetLanguage() != 1033)
        m_staticSupport.MoveWindow(16, 325, 560, GetLanguage() == 1049 ? 36 : 18);
    // Two separators side by side at y 178, each 276 pixels wide, and one under the left half at y
    // 285.
    SetSeparators({{16, 292, 178}, {320, 596, 178}, {16, 292, 285}});

    // With no card there is nothing to measure: the sample figures stay, and the space counts as
    // shown at once.
    const std::string root = CardRoot();
    if (!root.empty())
        StartMeasuring(root);
    else
        m_bSpaceShown = true;
    // Runs after the sample values, so firmware, build and program show real texts rather than the
    // samples.
    ShowVersions();
    return TRUE;
}

CBrush* CSettingsZR3InfoDlg::OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor)
{
    // Every control of this page draws over the window's background.
    (void)child;
    // Passing the page itself as the child makes the base return the hollow brush for every
    // control, not only for the page.
    return CSettingsFormPage::OnCtlColor(dc, this, ctlColor);
}

std::string CSettingsZR3InfoDlg::CardRoot() const
{
    korvi::settings_ui::SettingsWindowOwner* owner = m_window.Owner();
    // With no owner there is no card root, and both measuring and formatting then do nothing.
    return owner ? owner->CardRoot() : std::string();
}

void CSettingsZR3InfoDlg::StartMeasuring(const std::string& cardRoot)
{
    // A new receiver for each measurement. Replacing or destroying it drops an earlier worker's
    // connection, so a result arriving after that is never shown.
    m_spaceReceiver = std::make_unique<QObject>();
    QObject* receiver = m_spaceReceiver.get();
    // The result sits in a block shared by both lambdas, so it outlives whichever of the thread
    // and the page ends first.
    auto space = std::make_shared<Space>();
    // MeasureSpace runs on the worker and touches no control; only the finished handler, queued to
    // the receiver's thread, writes the labels.
    QThread* worker = QThread::create([space, cardRoot] { *space = MeasureSpace(cardRoot); });
    QObject::connect(worker, &QThread::finished, receiver, [this, space] { ShowSpace(*space); });
    // The thread object deletes itself once it has finished.
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start(QThread::LowPriority);
}

void CSettingsZR3InfoDlg::ShowSpace(const Space& space)
{
    const std::pair<CRyxStaticTrans*, const QString*> values[] = {{&m_staticTotal, &space.total},
                                                                  {&m_staticFree, &space.free},
                                                                  {&m_staticNormal, &space.normal},
                                                                  {&m_staticEvent, &space.event},
                                                                  {&m_staticMotion, &space.motion}};
    for (const auto& [label, text] : values) {
        label->SetWindowText(*text);
        label->Invalidate();
    }
    // Also set directly in OnInitDialog when there is no card to measure.
    m_bSpaceShown = true;
}

void CSettingsZR3InfoDlg::ShowVersions()
{
    const CSettingsRecord& device = m_window.Settings().m_deviceRecord;
    // The program version is the application's own string; firmware and build come from the
    // settings holder's device record.
    m_staticProgram.SetWindowText(LoadLangString(IDS_VERSION));
    m_staticFirmware.SetWindowText(QString::fromStdString(device.cw_fw_version));
    m_staticBuild.SetWindowText(QString::fromStdString(device.cw_build_number));
    m_staticFirmware.Invalidate();
    m_staticBuild.Invalidate();
}

void CSettingsZR3InfoDlg::LoadControls(const CSettingsRecord&)
{
    // The camera's own file tells the versions, whichever record the pages show.
    ShowVersions();
}

void CSettingsZR3InfoDlg::ApplyDefaultControls(DeviceUnit)
{
    // Initial values carry no versions: firmware and build stay empty until the next load shows
    // the device record again.
    m_staticFirmware.SetWindowText(QString());
    m_staticBuild.SetWindowText(QString());
    m_staticFirmware.Invalidate();
    m_staticBuild.Invalidate();
}

void CSettingsZR3InfoDlg::OnInitializeSettings()
{
    // Only OK resets the pages to the unit's initial values; Cancel leaves them as they are.
    if (korvi::ui::Modal().MessageBox(this, LoadLangString(IDS_INITIALIZE_ASK), QString(), MB_OKCANCEL) == IDOK)
        m_window.ApplyUnitDefaults();
}

void CSettingsZR3InfoDlg::OnFormatCard()
{
    const std::string root = CardRoot();
    if (root.empty())
        return;
    korvi::settings_ui::SettingsWindowOwner* windowOwner = m_window.Owner();
    // A format needs an owner that offers card formatting; without one the button does nothing.
    korvi::settings_ui::CardFormatOwner* owner = windowOwner ? windowOwner->CardFormat() : nullptr;
    if (!owner)
        return;
    const QString rootText = QString::fromStdString(root);
    // Shows one of the page's texts with %1 the root, %2 the device and %5 a detail; the defaults
    // replace %2 and %5 with nothing.
    const auto say = [this, &rootText](const char* key, const std::string& device = {},
                                       const std::string& detail = {}) {
        korvi::ui::Modal().MessageBox(this,
                                      Text(key)
                                          .replace(QStringLiteral("%1"), rootText)
                                          .replace(QStringLiteral("%2"), QString::fromStdString(device))
                                          .replace(QStringLiteral("%5"), QString::fromStdString(detail)),
                                      QString(), MB_OK);
    };

    // Only what is certain to be formattable is offered: nothing to confirm otherwise.
    const TargetLookup lookup = owner->Formatter().Find(root);
    switch (lookup.kind) {
    // Only Kind::Device goes on; the other two kinds explain why and stop.
    case TargetLookup::Kind::Folder: return say("folder");
    case TargetLookup::Kind::Unavailable: return say("unavailable", {}, lookup.detail);
    case TargetLookup::Kind::Device: break;
    }
    switch (korvi::shell::FormatRefusal(lookup.target, root)) {
    case Refusal::None: break;
    case Refusal::SystemDisk: return say("system", lookup.target.device);
    // A fixed disk and a device that is not the card get the same message.
    case Refusal::FixedDisk:
    case Refusal::NotTheCard: return say("fixed", lookup.target.device);
    }

    // A card without a label is named by the string table's text for a portable disk.
    const QString label =
        lookup.target.label.empty() ? LoadLangString(IDS_PORTABLE_DISK) : QString::fromStdString(lookup.target.label);
    CAlertFormatDlg alert(this);
    // QString::arg with several arguments fills %1 to %4 in one pass: warning, root, label, then
    // the prompt.
    alert.m_strMessage =
        QStringLiteral("%1(%2, %3)%4")
            .arg(LoadLangString(IDS_FORMAT_WARNING), rootText, label, LoadLangString(IDS_FORMAT_PROMPT));
    if (alert.DoModal() != IDOK)
        return;
    // Reached only after every check has passed and the user confirmed.
    FormatCard(*owner, lookup.target);
}

void CSettingsZR3InfoDlg::FormatCard(korvi::settings_ui::CardFormatOwner& owner, const FormatTarget& target)
{
    const std::string newLabel = korvi::shell::FatLabel(kCameraLabel);
    const QString rootText = QString::fromStdString(target.root);
    const QString description =
        Text("step")
            .replace(QStringLiteral("%1"), rootText)
            .replace(QStringLiteral("%2"), QString::fromStdString(target.device))
            .replace(QStringLiteral("%3"),
                     target.label.empty() ? LoadLangString(IDS_PORTABLE_DISK) : QString::fromStdString(target.label))
            .replace(QStringLiteral("%4"), QString::fromStdString(newLabel));
    // Set by tell inside the step and shown only after the step dialog has closed; a later tell
    // replaces an earlier message.
    QString message;  // what the user must know once the step closed
    const auto tell = [this, &message](const char* key, const std::string& detail) {
        message = Text(key).replace(QStringLiteral("%5"), QString::fromStdString(detail));
    };

    // This action does the whole format. It captures the owner, target and message by reference,
    // and all of them live until DoModal returns.
    CFormatCardDlg step(
        description,
        [&] {
            // The owner lets go of the card before its files are read again for the backup.
            owner.ReleaseCard();
            CSettingsInfo& settings = m_window.Settings();
            const std::filesystem::path config = std::filesystem::path(target.root) / "Config";
            // Both files are read from the card again, so the backup holds what is on the card now
            // rather than the window's edits.
            settings.Read(config / "setting.ini", CSettingsInfo::kDeviceSlot);
            settings.Read(config / "setting_pcm.ini", CSettingsInfo::kPcmSlot);
            // Kept here as well: unmounting the card tells the main window that its card went,
            // and it resets the holder's records.
            CSettingsRecord device = settings.m_deviceRecord;
            CSettingsRecord pcm = settings.m_pcmRecord;
            // Raw bytes, kept to tell afterwards whether a failed format changed the files.
            const std::optional<std::string> deviceBytes = FileBytes(config / "setting.ini");
            const std::optional<std::string> pcmBytes = FileBytes(config / "setting_pcm.ini");

            // The card is touched only once its settings are safe off the card.
            const std::filesystem::path backup = owner.FormatBackupFolder();
            // If the backup fails, the card is not touched: any partial backup is removed and the
            // user is told noBackup.
            if (!WriteBoth(backup, device, pcm)) {
                RemoveBackup(backup);
                return tell("noBackup", backup.string());
            }

            korvi::shell::CardFormatter& formatter = owner.Formatter();
            // The new label is set before formatting; a format that does not succeed gets the old
            // label back.
            formatter.SetLabel(target, newLabel);
            const korvi::shell::FormatResult result = formatter.Format(target, newLabel);
            if (result.outcome != FormatOutcome::Formatted) {
                // After the old label is restored, the files are compared with the kept bytes.
                // Unchanged files, or files missing both times, free the backup; changed ones keep
                // it and end with notRestored.
                formatter.SetLabel(target, target.label);
                // A format that failed half-way may have taken the files with it.
                if (FileBytes(config / "setting.ini") == deviceBytes &&
                    FileBytes(config / "setting_pcm.ini") == pcmBytes)
                    RemoveBackup(backup);
                else
                    return tell("notRestored", backup.string());
                // Only FormatOutcome::Failed gets a message; any other outcome short of Formatted
                // ends the step silently.
                if (result.outcome == FormatOutcome::Failed)
                    tell("failed", result.detail);
                return;
            }

            // The format reports the card's root afterwards; if it reports none, neither file is
            // written and the user is pointed to the backup.
            const std::filesystem::path newConfig = std::filesystem::path(result.root) / "Config";
            const bool deviceWritten = !result.root.empty() && CSettingsInfo::WriteSettingsFile(
                                                                   DeviceUnit::KX1, device, newConfig / "setting.ini");
            const bool pcmWritten = !result.root.empty() && CSettingsInfo::WriteSettingsFile(
                                                                DeviceUnit::KX1, pcm, newConfig / "setting_pcm.ini");
            // The holder gets the kept records back whether or not the files were written.
            settings.m_deviceRecord = device;
            settings.m_pcmRecord = pcm;
            // The backup is removed only when both files reached the formatted card.
            if (deviceWritten && pcmWritten)
                RemoveBackup(backup);
            else
                tell("notRestored", backup.string());
            // The format erased the card's recordings, so the owner's recording lists are emptied.
            owner.EmptyRecordingLists();
        },
        this);
    step.DoModal();
    // A clean format, or an outcome that ended silently, shows nothing.
    if (!message.isEmpty())
        korvi::ui::Modal().MessageBox(this, message, QString(), MB_OK);
}
