// The recordings of one folder: its regular files that pass a filter, in the list's order.
// Only the folder's own entries are read; sub-folders, devices, broken links and link loops are
// skipped. A folder that cannot be read, or a card pulled out part-way, ends the scan with what
// was found so far. UI thread or any thread: no shared state.
#pragma once
#include "catalogue/recording_filter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvi::catalogue {

struct Recording {
    std::string name;           // the file name's bytes as stored, not necessarily UTF-8
    std::string path;           // folder + '/' + name, as bytes
    std::uint64_t size = 0;     // bytes
    std::int64_t modified = 0;  // last write, seconds since 1970
};

// Sorted by CompareRecordingNames, one sort for the whole folder.
std::vector<Recording> ScanRecordingFolder(const std::string& folder, const RecordingFilter& filter);

// Where a card keeps its recordings: root + "Recordings", or the root itself in folder mode.
std::string RecordingsFolder(const std::string& root, bool folderMode);

}  // namespace korvi::catalogue
