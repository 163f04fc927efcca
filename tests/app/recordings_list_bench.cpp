// Listing a card: a Recordings folder of 10 000 recordings through the main window's
// FillRecordingList into its real lists (main list and the file list panel's twin, every row
// with its check cell), side by side with a bare readdir + stat walk of the same folder, the
// least any listing must do, and with the catalogue's scan alone. The folder is made once in a
// temporary folder (sparse files).
//
//   QT_QPA_PLATFORM=offscreen build/bin/recordings_list_bench [--benchmark_repetitions=5]
#include "app/korvi_player_dlg.h"
#include "catalogue/path_text.h"
#include "catalogue/recording_scan.h"
#include "platform/ui/cwinappex.h"
#include "test_services.h"

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

constexpr int kRecordings = 10'000;

struct Card {
    std::filesystem::path root;
    std::filesystem::path recordings;

    Card()
    {
        char pattern[] = "/tmp/korvi-bench-XXXXXX";
        root = mkdtemp(pattern);
        recordings = root / "Recordings";
        std::filesystem::create_directories(recordings);
        const char* kinds[] = {"NOR", "EVT", "MOT"};
        for (int i = 0; i < kRecordings; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "202612%02d_%06d_%s_%c.MP4", 1 + i / 1000, i % 1000 * 100, kinds[i % 3],
                          i % 2 ? 'R' : 'F');
            const int fd = open((recordings / name).c_str(), O_CREAT | O_WRONLY, 0644);
            if (fd >= 0) {
                if (ftruncate(fd, 60 * 1024 * 1024) != 0)
                    std::perror("ftruncate");
                close(fd);
            }
        }
    }
    ~Card() { std::filesystem::remove_all(root); }
};

Card& TheCard()
{
    static Card card;
    return card;
}

void BM_ReaddirStatWalk(benchmark::State& state)
{
    const std::string folder = TheCard().recordings.string();
    for (auto _ : state) {
        DIR* dir = opendir(folder.c_str());
        std::uint64_t bytes = 0;
        int files = 0;
        while (const dirent* entry = readdir(dir)) {
            struct stat info {};
            if (fstatat(dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode)) {
                bytes += static_cast<std::uint64_t>(info.st_size);
                ++files;
            }
        }
        closedir(dir);
        benchmark::DoNotOptimize(bytes);
        state.counters["rows"] = files;
    }
}
BENCHMARK(BM_ReaddirStatWalk)->Unit(benchmark::kMillisecond);

// The catalogue's own share: the scan with its filter and its one sort, no list.
void BM_ScanRecordingFolder(benchmark::State& state)
{
    const std::string folder = TheCard().recordings.string();
    for (auto _ : state) {
        const auto found = korvi::catalogue::ScanRecordingFolder(folder, korvi::catalogue::RecordingFilter{});
        state.counters["rows"] = static_cast<double>(found.size());
    }
}
BENCHMARK(BM_ScanRecordingFolder)->Unit(benchmark::kMillisecond);

// The window as a benchmark sees it: created, on the card, KX2, camera All.
struct OpenWindow {
    korvi::test::TestServices services;
    CWinAppEx app{services.Set().ui};
    CKorviPlayerDlg window{services.Set()};

    OpenWindow()
    {
        app.m_pMainWnd = &window;
        window.Create(korvi::app::IDD_MAIN_WINDOW);
        window.m_strRootPath = korvi::catalogue::PathText(TheCard().root.string() + "/");
        window.m_nModelType = 2;
        window.m_btnCameraAll.SetCheck(1);
    }
    ~OpenWindow() { app.m_pMainWnd = nullptr; }
};

// A refill, as every filter command does it: the previous rows go, the new ones come.
void BM_FillRecordingList(benchmark::State& state)
{
    OpenWindow open;
    for (auto _ : state) {
        open.window.FillRecordingList(1, FALSE);
        state.counters["rows"] = open.window.m_listRecordings.GetItemCount();
    }
}
BENCHMARK(BM_FillRecordingList)->Unit(benchmark::kMillisecond);

// The first listing of a card: both lists empty before it.
void BM_FillRecordingListIntoEmptyLists(benchmark::State& state)
{
    OpenWindow open;
    for (auto _ : state) {
        state.PauseTiming();
        open.window.m_listRecordings.DeleteAllItems();
        open.window.m_fileListPanel.m_listFiles.DeleteAllItems();
        state.ResumeTiming();
        open.window.FillRecordingList(1, FALSE);
        state.counters["rows"] = open.window.m_listRecordings.GetItemCount();
    }
}
BENCHMARK(BM_FillRecordingListIntoEmptyLists)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    TheCard();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
