// korvi-tool list, run as a user runs it, over small generated cards.
#include "recording_fixtures.h"
#include "run_process.h"
#include "temp_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace korvi::test;
namespace fs = std::filesystem;

namespace {

// The first column of each line printed.
std::vector<std::string> ListedNames(const std::string& out)
{
    std::vector<std::string> names;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        names.push_back(line.substr(0, line.find('\t')));
    return names;
}

// A KX2 card: a front and a rear recording of each kind on three days, a KX1-style name, files
// that are not listed, and one recording in the card's root for --folder.
void MakeCard(const TempDir& card)
{
    const fs::path recordings = card / "Recordings";
    MakeRecording(recordings, "20130501_090000_NOR_F.MP4", 1 << 20);
    MakeRecording(recordings, "20130501_090000_NOR_R.MP4", 1 << 20);
    MakeRecording(recordings, "20130502_101010_EVT_F.AVI", 2048000);
    MakeRecording(recordings, "20130502_101010_EVT_R.AVI", 2048000);
    MakeRecording(recordings, "20130503_230000_MOT_F.MP4", 1 << 20);
    MakeRecording(recordings, "20130503_230000_MOT.MP4", 1 << 20);
    MakeRecording(recordings, "20130502_101010_EVT_F.gps", 4096);
    MakeRecording(recordings, "20130502_101011_EVT_F.MP4", 1023);
    MakeRecording(recordings / "20130502_101012_EVT_F.MP4", "20130502_101013_EVT_F.MP4", 4096);
    MakeRecording(card.path(), "20130504_080000_NOR_F.MP4", 4096);
}

}  // namespace

TEST(ListTool, FiltersOverAGeneratedCard)
{
    const SeoulTime seoul;
    TempDir card;
    MakeCard(card);
    const std::string nf = "20130501_090000_NOR_F.MP4", nr = "20130501_090000_NOR_R.MP4",
                      ef = "20130502_101010_EVT_F.AVI", er = "20130502_101010_EVT_R.AVI",
                      mf = "20130503_230000_MOT_F.MP4", m = "20130503_230000_MOT.MP4";
    const struct {
        std::vector<std::string> options;
        const char* pcm;     // Config/setting_pcm.ini's device, nullptr: no file
        const char* device;  // Config/setting.ini's device
        std::vector<std::string> names;
    } cases[] = {
        {{}, nullptr, nullptr, {nf, nr, ef, er, m, mf}},
        {{"--kind", "all", "--camera", "all"}, nullptr, nullptr, {nf, nr, ef, er, m, mf}},
        {{"--kind", "normal"}, nullptr, nullptr, {nf, nr}},
        {{"--kind", "event"}, nullptr, nullptr, {ef, er}},
        {{"--kind", "motion"}, nullptr, nullptr, {m, mf}},
        // No settings file: a KX2, whose cameras are told apart by the name.
        {{"--camera", "front"}, nullptr, nullptr, {nf, ef, mf}},
        {{"--camera", "rear"}, nullptr, nullptr, {nr, er}},
        {{"--kind=event", "--camera=rear"}, nullptr, nullptr, {er}},
        {{"--date", "20130502"}, nullptr, nullptr, {ef, er}},
        {{"--date", "20130502", "--camera", "front"}, nullptr, nullptr, {ef}},
        {{"--date", "20130505"}, nullptr, nullptr, {}},
        {{"--kind", "motion", "--date", "20130501"}, nullptr, nullptr, {}},
        // A KX1 names no camera: every file passes a camera filter.
        {{"--model", "KX1", "--camera", "front"}, nullptr, nullptr, {nf, nr, ef, er, m, mf}},
        {{"--model", "KX1", "--camera", "rear", "--kind", "motion"}, nullptr, nullptr, {m, mf}},
        {{"--model", "KX2", "--camera", "front"}, "KX1", nullptr, {nf, ef, mf}},
        // The card's settings decide when --model is not given.
        {{"--camera", "front"}, nullptr, "KX1", {nf, nr, ef, er, m, mf}},
        {{"--camera", "front"}, "KX2-R", "KX1", {nf, ef, mf}},
        {{"--camera", "front"}, "KX1", "KX2-F", {nf, nr, ef, er, m, mf}},
        {{"--camera", "rear"}, nullptr, "KX2-F", {nr, er}},
        // The folder itself: its own files, not those of its Recordings folder.
        {{"--folder"}, nullptr, nullptr, {"20130504_080000_NOR_F.MP4"}},
        {{"--folder", "--kind", "event"}, nullptr, nullptr, {}},
    };
    for (const auto& c : cases) {
        fs::remove_all(card / "Config");
        if (c.pcm)
            card.Write("Config/setting_pcm.ini", std::string("cw_device=") + c.pcm + "\r\n");
        if (c.device)
            card.Write("Config/setting.ini", std::string("cw_device=") + c.device + "\r\n");
        std::vector<std::string> args = {"list", card.path().string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProcessResult r = RunTool(args);
        std::string options;
        for (const auto& o : c.options)
            options += o + ' ';
        options += std::string("pcm=") + (c.pcm ? c.pcm : "-") + " device=" + (c.device ? c.device : "-");
        EXPECT_EQ(r.exitCode, 0) << options << r.err;
        EXPECT_EQ(ListedNames(r.out), c.names) << options;
    }
}

TEST(ListTool, RowsCarryTheListsTextsAndAbsolutePaths)
{
    const SeoulTime seoul;
    TempDir dir;
    const fs::path recordings = dir / "card" / "Recordings";
    MakeRecording(recordings, "20130502_101010_EVT_F.AVI", 2048000);
    const std::string odd = "20130502_101010_EVT_F_\xFF.MP4";
    MakeRecording(recordings, odd, 1024, kMay2nd2013 + 86400);

    // A relative ROOT, spelled untidily, still gives absolute paths.
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());
    const ProcessResult r = RunTool({"list", ".//card/./", "--kind", "EVENT"});
    fs::current_path(before);
    const std::string folder = (fs::canonical(dir.path()) / "card" / "Recordings").string();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "20130502_101010_EVT_F.AVI\t13.05.02\t2,000\t" + folder +
                         "/20130502_101010_EVT_F.AVI\t1367457010\n"
                         "20130502_101010_EVT_F_\xEF\xBF\xBD.MP4\t13.05.03\t1\t" +
                         folder + "/" + odd + "\t1367543410\n");
    EXPECT_EQ(r.err, "");
}

TEST(ListTool, ExitCodes)
{
    TempDir dir;
    MakeRecording(dir.path(), "file.MP4", 4096);
    fs::create_directories(dir / "empty");

    // Nothing to list is no failure: an empty card, and a card without a Recordings folder.
    for (const auto& args : std::vector<std::vector<std::string>>{{"list", (dir / "empty").string()},
                                                                  {"list", (dir / "empty").string(), "--folder"}}) {
        const ProcessResult r = RunTool(args);
        EXPECT_EQ(r.exitCode, 0) << args.back() << r.err;
        EXPECT_EQ(r.out, "");
    }

    for (const std::string& root : {(dir / "missing").string(), (dir / "file.MP4").string()}) {
        const ProcessResult r = RunTool({"list", root});
        EXPECT_EQ(r.exitCode, 1) << root;
        EXPECT_NE(r.err.find(root), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }

    // A folder that cannot be read, or whose entries cannot be looked at. Root reads everything,
    // so then the tool runs without capabilities.
    const std::string locked = (dir / "locked").string();
    fs::create_directories(locked);
    const std::string tool = std::string(KORVI_BINARY_DIR) + "/bin/korvi-tool";
    for (const fs::perms mode : {fs::perms::none, fs::perms::owner_read}) {
        fs::permissions(locked, mode);
        const ProcessResult r =
            geteuid() == 0
                ? RunProcess("/usr/bin/setpriv", {"--bounding-set=-all", "--inh-caps=-all", tool, "list", locked})
                : RunTool({"list", locked});
        fs::permissions(locked, fs::perms::owner_all);
        EXPECT_EQ(r.exitCode, 1) << static_cast<int>(mode) << r.err;
        EXPECT_NE(r.err.find(locked), std::string::npos) << r.err;
    }

    const std::string card = (dir / "empty").string();
    const std::vector<std::string> usageErrors[] = {
        {"list"},
        {"list", card, card},
        {"list", card, "--kind", "parked"},
        {"list", card, "--kind"},
        {"list", card, "--camera", "left"},
        {"list", card, "--model", "KX3"},
        {"list", card, "--date", "20130230"},
        {"list", card, "--date", "20131301"},
        {"list", card, "--date", "20130500"},
        {"list", card, "--date", "2013052"},
        {"list", card, "--date", "2013-05-02"},
        {"list", card, "--date", "+2013050"},
        {"list", card, "--folder=yes"},
        {"list", card, "--sort"},
        {"list", "--folder"},
    };
    for (const auto& args : usageErrors) {
        const ProcessResult usage = RunTool(args);
        std::string line;
        for (const auto& a : args)
            line += a + ' ';
        EXPECT_EQ(usage.exitCode, 2) << line;
        EXPECT_NE(usage.err.find("usage:"), std::string::npos) << line;
        EXPECT_EQ(usage.out, "") << line;
    }
    // 29 February exists in leap years only.
    EXPECT_EQ(RunTool({"list", card, "--date", "20120229"}).exitCode, 0);
    EXPECT_EQ(RunTool({"list", card, "--date", "20130229"}).exitCode, 2);
}
