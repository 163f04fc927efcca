// Folders formatted as if they were cards: the scripted formatter with the folder's ".label" file
// as the volume label.
#include "platform/shell/card_formatter.h"
#include "platform/shell/volume_monitor.h"

#include <filesystem>
#include <fstream>

namespace korvi::shell {

namespace {

bool WriteLabelFile(const std::string& root, const std::string& label)
{
    const std::filesystem::path file = std::filesystem::path(root) / ".label";
    // Without the file the folder's name is its label again, as FolderAsCard reads it.
    if (label.empty()) {
        std::error_code error;
        std::filesystem::remove(file, error);
        return !error;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << label << '\n';
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

FolderCardFormatter::FolderCardFormatter(const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders) {
        const Volume card = FolderAsCard(folder);
        const std::string device = "/dev/korvi-card" + std::to_string(scripted_.devices.size());
        scripted_.devices.push_back(FormatTarget{card.root, device, card.label, true, false});
    }
}

TargetLookup FolderCardFormatter::Find(const std::string& root)
{
    // The label may have changed since the start, as a card's does when it is formatted.
    for (FormatTarget& device : scripted_.devices)
        device.label = FolderAsCard(device.root).label;
    return scripted_.Find(root);
}

bool FolderCardFormatter::SetLabel(const FormatTarget& target, const std::string& label)
{
    return scripted_.SetLabel(target, label) && WriteLabelFile(target.root, label);
}

FormatResult FolderCardFormatter::Format(const FormatTarget& target, const std::string& label)
{
    const FormatResult result = scripted_.Format(target, label);
    // The card is formatted even when its label could not be kept: the label only names it.
    if (result.outcome == FormatOutcome::Formatted)
        WriteLabelFile(result.root, label);
    return result;
}

}  // namespace korvi::shell
