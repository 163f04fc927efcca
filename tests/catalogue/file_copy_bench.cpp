// Copies FILE... into FOLDER as the Save command does (one batch on its own thread, every file
// flushed and renamed into place), so that the whole process can be timed against cp.
#include "catalogue/file_copy.h"

#include <chrono>
#include <iostream>
#include <thread>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: file_copy_bench FOLDER FILE...\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::vector<korvi::catalogue::CopyItem> items;
    for (int i = 2; i < argc; ++i)
        items.push_back({argv[i], folder / std::filesystem::path(argv[i]).filename()});
    korvi::catalogue::CopyBatch batch(std::move(items));
    batch.Start();
    // Polled finely: the time measured is the copy's, not a dialog's polling interval.
    while (!batch.Finished())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (const auto& failure : batch.Failures())
        std::cerr << failure.error << "\n";
    return batch.Failures().empty() ? 0 : 1;
}
