// A folder whose sub-folders are cards that come and go, watched with GIO's file monitor: the card
// reader of a machine without udisks2, and of the journeys that insert and pull cards.
#include "platform/shell/volume_monitor.h"

#include <gio/gio.h>

#include <filesystem>
#include <map>
#include <utility>

namespace korvi::shell {

namespace {

class CardSlotVolumeMonitor : public VolumeMonitor {
public:
    CardSlotVolumeMonitor(std::filesystem::path dir, GFileMonitor* monitor)
        : dir_(std::move(dir)), monitor_(monitor), cards_(Scan())
    {
        changed_ = g_signal_connect(monitor_, "changed", G_CALLBACK(&CardSlotVolumeMonitor::OnChanged), this);
    }
    ~CardSlotVolumeMonitor() override
    {
        g_signal_handler_disconnect(monitor_, changed_);
        g_file_monitor_cancel(monitor_);
        g_object_unref(monitor_);
    }

    std::vector<Volume> Volumes() const override
    {
        std::vector<Volume> volumes;
        for (const auto& [root, volume] : cards_)
            volumes.push_back(volume);
        return volumes;  // the map keeps them in root order
    }

    void SetListener(Listener listener) override { listener_ = std::move(listener); }

private:
    // What the slot holds now, by root: two links to one folder are one card.
    std::map<std::string, Volume> Scan() const
    {
        std::map<std::string, Volume> cards;
        std::error_code error;
        for (std::filesystem::directory_iterator it(dir_, error), end; !error && it != end; it.increment(error)) {
            std::error_code typeError;
            if (!std::filesystem::is_directory(it->path(), typeError))  // follows links; a dangling one is none
                continue;
            Volume card = FolderAsCard(it->path().string());
            cards.emplace(card.root, std::move(card));
        }
        return cards;
    }

    // The event's kind says little that a fresh look does not (a move pairs two events, a link is a
    // created file): compare the slot with what it held, and report the difference.
    static void OnChanged(GFileMonitor*, GFile*, GFile*, GFileMonitorEvent, gpointer self)
    {
        static_cast<CardSlotVolumeMonitor*>(self)->Rescan();
    }

    void Rescan()
    {
        std::map<std::string, Volume> now = Scan();
        std::vector<std::string> removed;
        std::vector<std::string> added;
        for (const auto& [root, volume] : cards_) {
            if (!now.count(root))
                removed.push_back(root);
        }
        for (auto& [root, volume] : now) {
            if (const auto known = cards_.find(root); known != cards_.end())
                volume = known->second;  // a card keeps the label it was inserted with
            else
                added.push_back(root);
        }
        // The listener sees the slot as it is now, whatever it asks.
        cards_ = std::move(now);
        for (const std::string& root : removed) {
            if (listener_)
                listener_(DriveEvent::Removed, root);
        }
        for (const std::string& root : added) {
            if (listener_)
                listener_(DriveEvent::Added, root);
        }
    }

    std::filesystem::path dir_;
    GFileMonitor* monitor_;
    gulong changed_ = 0;
    std::map<std::string, Volume> cards_;
    Listener listener_;
};

}  // namespace

std::unique_ptr<VolumeMonitor> CreateCardSlotVolumeMonitor(const std::string& dir)
{
    std::error_code error;
    if (dir.empty() || !std::filesystem::is_directory(dir, error))
        return nullptr;
    const std::filesystem::path absolute = std::filesystem::absolute(dir, error);
    if (error)
        return nullptr;
    GFile* file = g_file_new_for_path(absolute.c_str());
    GFileMonitor* monitor = g_file_monitor_directory(file, G_FILE_MONITOR_WATCH_MOVES, nullptr, nullptr);
    g_object_unref(file);
    if (!monitor)
        return nullptr;
    return std::make_unique<CardSlotVolumeMonitor>(absolute, monitor);
}

}  // namespace korvi::shell
