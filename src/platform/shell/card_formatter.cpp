// The format rules every formatter obeys, and the scripted formatter of the tests.
#include "platform/shell/card_formatter.h"

#include <cctype>
#include <filesystem>
#include <string_view>

namespace korvi::shell {

namespace {

// An empty path becomes "/", which is why callers refuse empty roots before comparing.
std::string WithSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

std::string Normal(const std::string& path)
{
    // Normalised without touching the disk: "/media/./card/../card" and "/media/card/" both become
    // "/media/card/".
    return WithSlash(std::filesystem::path(path).lexically_normal().string());
}

}  // namespace

Refusal FormatRefusal(const FormatTarget& target, const std::string& cardRoot)
{
    // The device check comes first, then the system disk before removability, so a removable drive
    // that holds '/' is refused as SystemDisk.
    if (target.device.empty() || cardRoot.empty() || Normal(target.root) != Normal(cardRoot))
        return Refusal::NotTheCard;
    if (target.systemDisk)
        return Refusal::SystemDisk;
    if (!target.removable)
        return Refusal::FixedDisk;
    return Refusal::None;
}

std::string FatLabel(const std::string& wanted)
{
    std::string label;
    for (char c : wanted) {
        const auto byte = static_cast<unsigned char>(c);
        // FAT labels are upper-case OEM characters; characters FAT forbids are left out.
        if (byte < 0x20 || byte >= 0x7F || std::string_view("\"*+,./:;<=>?[\\]|").find(c) != std::string_view::npos)
            continue;
        label += static_cast<char>(std::toupper(byte));
    }
    // Leading blanks go before the cut so they use none of the 11 characters; trailing ones go
    // after it, since the cut can leave one: "my sd card 1" becomes "MY SD CARD ", then "MY SD
    // CARD".
    while (!label.empty() && label.front() == ' ')
        label.erase(label.begin());
    if (label.size() > 11)
        label.resize(11);
    while (!label.empty() && label.back() == ' ')
        label.pop_back();
    return label;
}

// Points into devices, so it is only valid until that vector changes.
FormatTarget* ScriptedCardFormatter::Device(const std::string& device)
{
    for (FormatTarget& target : devices)
        if (target.device == device)
            return &target;
    return nullptr;
}

TargetLookup ScriptedCardFormatter::Find(const std::string& root)
{
    TargetLookup lookup;
    if (!available) {
        lookup.kind = TargetLookup::Kind::Unavailable;
        lookup.detail = "no disk service";
        return lookup;
    }
    for (const FormatTarget& target : devices) {
        // An empty root matches nothing; otherwise it would normalise to "/".
        if (!root.empty() && Normal(target.root) == Normal(root)) {
            lookup.kind = TargetLookup::Kind::Device;
            lookup.target = target;
            return lookup;
        }
    }
    // Kind stays Folder when no device is mounted there.
    return lookup;
}

bool ScriptedCardFormatter::SetLabel(const FormatTarget& target, const std::string& label)
{
    // Recorded before the lookup, so calls on unknown devices appear too.
    calls.push_back("label " + target.device + " " + label);
    FormatTarget* device = Device(target.device);
    if (!device)
        return false;
    device->label = label;
    return true;
}

FormatResult ScriptedCardFormatter::Format(const FormatTarget& target, const std::string& label)
{
    calls.push_back("format " + target.device + " " + label);
    if (duringFormat)
        duringFormat();
    FormatResult result;
    result.outcome = outcome;
    FormatTarget* device = Device(target.device);
    // A scripted Cancelled or Failed outcome is returned as set; an unknown device turns any
    // outcome into Failed.
    if (outcome != FormatOutcome::Formatted || !device) {
        if (!device)
            result.outcome = FormatOutcome::Failed;
        result.detail = "scripted failure";
        return result;
    }
    std::error_code error;
    // The error_code overloads don't throw: an entry that cannot be removed is passed over and the
    // format still reports success.
    for (const auto& entry : std::filesystem::directory_iterator(device->root, error))
        std::filesystem::remove_all(entry.path(), error);
    device->label = label;
    result.root = WithSlash(device->root);
    return result;
}

}  // namespace korvi::shell
