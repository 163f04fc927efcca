// libFuzzer entry: arbitrary bytes through the repair's readers and writer. Built with clang and
// -DKORVI_FUZZ=ON; run as: repair_parse_fuzzer -max_total_time=300 CORPUS_DIR (seed the corpus
// with a few recordings: scripts/make-clip makes them).
#include <cstdio>
#include <cstdlib>

#include "mp4_parse_property.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string broken = korvi::repair::test::CheckMp4ParseProperty(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "%s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
