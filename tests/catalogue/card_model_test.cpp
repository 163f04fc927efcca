// Which model a card is from: the device name its settings files carry.
#include "catalogue/card_model.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using namespace korvi::catalogue;
using korvi::settings::CSettingsInfo;
using korvi::test::TempDir;

// Only the exact upper-case names KX2-F and KX2-R make a KX2; an empty name, a bare KX2, lower
// case or anything trailing all fall back to KX1.
TEST(CardModel, DeviceNames)
{
    const struct {
        const char* device;
        int model;
    } cases[] = {
        {"KX2-F", kModelKX2}, {"KX2-R", kModelKX2}, {"KX1", kModelKX1},    {"", kModelKX1},
        {"KX2", kModelKX1},   {"kx2-f", kModelKX1}, {"KX2-FR", kModelKX1}, {"KX2-", kModelKX1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModelTypeOfDevice(c.device), c.model) << c.device;
}

// setting_pcm.ini decides whenever it can be read, even if it names no device; setting.ini is
// consulted only when the first is missing or unreadable, and with neither the card has no model.
TEST(CardModel, TheProgramsFileDecidesThenTheCamerasThenNobody)
{
    const std::optional<std::string> none;
    const std::string folder = "=folder";  // the name is taken by a folder: the file cannot be read
    const struct {
        std::optional<std::string> pcm;     // Config/setting_pcm.ini
        std::optional<std::string> device;  // Config/setting.ini
        int model;
    } cases[] = {
        {"cw_device=KX2-R\n", none, kModelKX2},
        {none, "cw_device=KX1\r\n", kModelKX1},
        {none, none, kModelNone},
        {std::string("\xEF\xBB\xBF") + "cw_device=KX2-F\r\ncw_lang=KO\r\n", none, kModelKX2},
        {"cw_device=KX1\n", "cw_device=KX2-F\n", kModelKX1},  // the first file wins
        {"cw_lang=KO\n", "cw_device=KX2-F\n", kModelKX1},     // it loads, and names no KX2 unit
        {folder, "cw_device=KX2-F\n", kModelKX2},
        {folder, folder, kModelNone},
        {none, "cw_device=KX2-R\n", kModelKX2},
    };
    for (const auto& c : cases) {
        // A fresh card for each case, so files left by an earlier case cannot decide this one.
        TempDir card;
        std::filesystem::create_directories(card / "Config");
        const auto put = [&](const std::optional<std::string>& content, const char* name) {
            // An empty optional never equals the sentinel and writes nothing, so that file stays
            // absent.
            if (content == folder)
                std::filesystem::create_directories(card / "Config" / name);
            else if (content)
                card.Write(std::string("Config/") + name, *content);
        };
        put(c.pcm, "setting_pcm.ini");
        put(c.device, "setting.ini");
        // The root with and without a trailing slash must give the same model.
        for (const std::string& root : {card.path().string(), card.path().string() + "/"}) {
            CSettingsInfo settings;
            // Seeded with a marker so the checks below show both records were overwritten,
            // including the cases where the first file decided or where no file exists.
            settings.m_pcmRecord.cw_device = "stale";
            settings.m_deviceRecord.cw_device = "stale";
            EXPECT_EQ(LoadCardSettings(root, settings), c.model)
                << root << " pcm=" << c.pcm.value_or("none") << " device=" << c.device.value_or("none");
            // Both records are loaded afresh, whatever decided.
            EXPECT_NE(settings.m_pcmRecord.cw_device, "stale");
            EXPECT_NE(settings.m_deviceRecord.cw_device, "stale");
        }
    }
}
