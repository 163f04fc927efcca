#include "platform/shell/volume_monitor.h"

#include <algorithm>
#include <filesystem>

namespace korvi::shell {

namespace {

void SortByRoot(std::vector<Volume>& volumes)
{
    std::sort(volumes.begin(), volumes.end(), [](const Volume& a, const Volume& b) { return a.root < b.root; });
}

}  // namespace

std::vector<Volume> ScriptedVolumeMonitor::Volumes() const
{
    auto volumes = volumes_;
    SortByRoot(volumes);
    return volumes;
}

void ScriptedVolumeMonitor::Add(const Volume& volume)
{
    volumes_.push_back(volume);
    if (listener_)
        listener_(DriveEvent::Added, volume.root);
}

void ScriptedVolumeMonitor::Remove(const std::string& root)
{
    const auto before = volumes_.size();
    std::erase_if(volumes_, [&](const Volume& v) { return v.root == root; });
    if (volumes_.size() != before && listener_)
        listener_(DriveEvent::Removed, root);
}

CombinedVolumeMonitor::CombinedVolumeMonitor(std::unique_ptr<VolumeMonitor> system, std::vector<Volume> extra)
    : system_(std::move(system)), extra_(std::move(extra))
{
}

std::vector<Volume> CombinedVolumeMonitor::Volumes() const
{
    auto volumes = system_->Volumes();
    for (const auto& v : extra_) {
        if (std::none_of(volumes.begin(), volumes.end(), [&](const Volume& o) { return o.root == v.root; }))
            volumes.push_back(v);
    }
    SortByRoot(volumes);
    return volumes;
}

Volume FolderAsCard(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::path path = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ec), ec);
    std::string root = path.string();
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    const std::string label = path.filename().string();
    if (root != "/")
        root += '/';
    return Volume{root, label, true};
}

}  // namespace korvi::shell
