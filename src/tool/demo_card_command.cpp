// korvi-tool demo-card: writes a memory card as a camera leaves it, for showing the program on any
// machine: real H.264 recordings named as the camera names them, their .gps and .gsf sidecars of
// one plausible drive through Seoul, and both settings files.
#include "demo_clip_encoder.h"
#include "demo_drive.h"
#include "demo_sidecar_writer.h"
#include "settings_model/settings_info.h"
#include "tool_command.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace korvi::tool {

namespace {

constexpr const char* kUsage =
    "demo-card DIR [--model KX1|KX2] [--seconds N]\n"
    "  writes a demo memory card into DIR (Recordings/ and Config/); N seconds per recording (default 20)";

// The camera's clock runs on Korean time.
constexpr std::time_t kCameraUtcOffset = 9 * 3600;

// One recording of the card; continuesDrive carries the drive state over from the entry before
// instead of starting a new drive.
struct PlannedRecording {
    const char* when;  // camera time "YYYYMMDD_HHMMSS"
    const char* kind;  // NOR, EVT or MOT
    const char* extension;
    DrivePattern pattern;
    bool continuesDrive;
};

// Reads fixed positions of "YYYYMMDD_HHMMSS", skipping the underscore at 8. timegm takes the
// fields as UTC, so the result is the camera's clock reading, not the real instant.
std::time_t CameraTimeFromName(const std::string& when)
{
    std::tm tm{};
    tm.tm_year = std::atoi(when.substr(0, 4).c_str()) - 1900;
    tm.tm_mon = std::atoi(when.substr(4, 2).c_str()) - 1;
    tm.tm_mday = std::atoi(when.substr(6, 2).c_str());
    tm.tm_hour = std::atoi(when.substr(9, 2).c_str());
    tm.tm_min = std::atoi(when.substr(11, 2).c_str());
    tm.tm_sec = std::atoi(when.substr(13, 2).c_str());
    return timegm(&tm);
}

bool WriteSettings(const std::filesystem::path& config, bool kx2)
{
    using namespace korvi::settings;
    CSettingsRecord record;
    // Starts from the defaults that Reset gives and overrides only the values the demo card sets.
    CSettingsInfo::Reset(record);
    // The model decides the device name, the access point name and the unit both files are written
    // for.
    record.cw_device = kx2 ? "KX2-F" : "KX1";
    record.cw_gps_sync_time = 1;
    record.cw_gps_timezone = 900;
    record.cw_osd_datetime = 1;
    record.cw_osd_gps_speed_display = 1;
    record.cw_audio_volume = 3;
    record.cw_audio_enable = 1;
    record.cw_voice_system = 1;
    record.cw_voice_rec_event = 1;
    record.cw_recording_interval_drive = 1;
    record.cw_park_voltage_use_flag = 1;
    record.cw_park_voltage = 12.2;
    record.cw_new_park_duration_min = 24 * 60;
    record.cw_shutdown_voltage_use_flag = 1;
    record.cw_park_shutdown_voltage = 11.8;
    record.cw_use_drive_shutdown_voltage = 1;
    record.cw_limit_space_type = 2;  // Normal, Event, Motion: 50/30/20
    // Member pointers set all six always and parking G-sensor axes to the same level.
    for (int32_t CSettingsRecord::*sensitivity :
         {&CSettingsRecord::cw_gsensor_intensity_always_x, &CSettingsRecord::cw_gsensor_intensity_always_y,
          &CSettingsRecord::cw_gsensor_intensity_always_z, &CSettingsRecord::cw_gsensor_intensity_parking_x,
          &CSettingsRecord::cw_gsensor_intensity_parking_y, &CSettingsRecord::cw_gsensor_intensity_parking_z})
        record.*sensitivity = 4;
    record.cw_gsensor_motionsensitivity = 99;  // level 6
    // The camera names its access point after the model.
    record.cw_wifi_ap_ssid = kx2 ? "KORVI-KX2_5A1C" : "KORVI-KX1_5A1C";
    record.cw_wifi_ap_pwd = "12345678";
    record.cw_wifi_channel = 6;
    record.cw_fw_version = "1.0.3";
    record.cw_build_number = "261120_00042";
    const DeviceUnit unit = kx2 ? DeviceUnit::KX2_F : DeviceUnit::KX1;
    // The program's own file carries no firmware: that is the camera's to say.
    CSettingsRecord pcm = record;
    pcm.cw_fw_version.clear();
    pcm.cw_build_number.clear();
    // The second file is written only when the first succeeded; either failure makes the command
    // fail.
    return CSettingsInfo::WriteSettingsFile(unit, record, config / "setting.ini") &&
           CSettingsInfo::WriteSettingsFile(unit, pcm, config / "setting_pcm.ini");
}

int RunDemoCard(const Args& args)
{
    // Describes this command for the UsageError calls below.
    static const ToolCommand self{"demo-card", kUsage, RunDemoCard};
    std::string dir;
    bool kx2 = true;
    int seconds = 20;
    // An option with no value after it falls through to the last branch and is reported as
    // unexpected, as is a second folder.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--model" && i + 1 < args.size()) {
            const std::string model = args[++i];
            if (model != "KX1" && model != "KX2")
                return UsageError(self, "unknown model \"" + model + "\"");
            kx2 = model == "KX2";
        } else if (args[i] == "--seconds" && i + 1 < args.size()) {
            // atoi gives 0 for text that is not a number, which the 2 to 600 check then rejects.
            seconds = std::atoi(args[++i].c_str());
            if (seconds < 2 || seconds > 600)
                return UsageError(self, "--seconds must be 2 to 600");
        } else if (dir.empty() && !args[i].empty() && args[i][0] != '-') {
            dir = args[i];
        } else {
            return UsageError(self, "unexpected argument \"" + args[i] + "\"");
        }
    }
    if (dir.empty())
        return UsageError(self, "no folder given");

    // Text in the pictures needs Qt's fonts, which need a GUI application; no display is used.
    // What the off-screen platform says about itself (no runtime folder, say) is not about the card.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QtMessagesToDebugLog();
    // argc and argv live as long as app, since QGuiApplication needs them valid for its whole
    // lifetime.
    int argc = 1;
    char name[] = "korvi-tool";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    const std::filesystem::path root(dir);
    std::error_code ec;
    // An existing folder is not an error, so the command can run on a folder that already holds a
    // card.
    std::filesystem::create_directories(root / "Recordings", ec);
    std::filesystem::create_directories(root / "Config", ec);
    if (ec)
        return Fail(kExitFailure, "cannot create " + root.string() + ": " + ec.message());
    if (!WriteSettings(root / "Config", kx2))
        return Fail(kExitFailure, "cannot write the settings files in " + (root / "Config").string());

    // The first three entries are 30 seconds apart and continue one drive; each later entry starts
    // a fresh drive state.
    const PlannedRecording plan[] = {
        {"20261211_081502", "NOR", ".MP4", DrivePattern::City, false},
        {"20261211_081532", "NOR", ".MP4", DrivePattern::City, true},
        {"20261211_081602", "EVT", ".MP4", DrivePattern::HardBrake, true},
        {"20261212_174510", "NOR", ".AVI", DrivePattern::City, false},
        {"20261212_223005", "MOT", ".MP4", DrivePattern::Parked, false},
    };
    DriveState state;
    // Each recording gets the next seed, starting from 11.
    std::uint32_t seed = 11;
    for (const auto& r : plan) {
        if (!r.continuesDrive)
            state = DriveState{};
        // One drive per recording, shared by its front and rear clips, so both cameras' sidecars
        // carry the same track.
        const auto drive = SimulateDrive(state, seconds * 1000, r.pattern, seed++);
        const std::time_t cameraTime = CameraTimeFromName(r.when);
        const char* cameras[] = {"_F", "_R"};
        // A KX2 writes a front and a rear clip, a KX1 only one.
        for (int c = 0; c < (kx2 ? 2 : 1); ++c) {
            // A KX1 names its files without a camera suffix.
            const std::string base = std::string(r.when) + "_" + r.kind + (kx2 ? cameras[c] : "");
            const auto video = root / "Recordings" / (base + r.extension);
            DemoClip clip;
            clip.path = video;
            clip.rearCamera = c == 1;
            clip.width = clip.rearCamera ? 640 : 960;
            clip.height = clip.rearCamera ? 360 : 540;
            clip.unitName = kx2 ? (c == 0 ? "KX2-F" : "KX2-R") : "KX1";
            clip.startCameraTime = cameraTime;
            std::string error;
            if (!EncodeDemoClip(clip, drive, &error))
                return Fail(kExitFailure, "cannot encode " + video.string() + ": " + error);
            const auto gps = root / "Recordings" / (base + ".gps");
            const auto gsf = root / "Recordings" / (base + ".gsf");
            // The .gps sidecar gets the real UTC start: 08:15:02 on the camera's clock is 23:15:02
            // UTC of the day before, nine hours earlier. The .gsf sidecar gets no time.
            if (!WriteGpsSidecar(gps, drive, cameraTime - kCameraUtcOffset) || !WriteGsfSidecar(gsf, drive))
                return Fail(kExitFailure, "cannot write the sidecars of " + video.string());
            // Each finished recording's path goes to standard output, one per line.
            std::cout << video.string() << '\n';
        }
    }
    return kExitOk;
}

}  // namespace

// Registers the command under its name with the same usage text.
KORVI_TOOL_COMMAND("demo-card", kUsage, RunDemoCard);

}  // namespace korvi::tool
