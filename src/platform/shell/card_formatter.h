// Formatting a memory card: the block device behind a card's mount point, its label, and a FAT
// format of it. The program uses udisks2 over the system bus (the desktop's own, authorised
// formatter: polkit asks the user when it must); tests use the scripted one. Which device may be
// formatted is decided by FormatRefusal, not by an implementation. UI thread only; the calls that
// change the card wait in a nested event loop (the desktop's authorisation prompt may be open
// meanwhile) and return when the operation ended.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvi::shell {

// The block device mounted at a card's root, as the disk service describes it.
struct FormatTarget {
    std::string root;         // the mount point, with a trailing '/'
    std::string device;       // "/dev/sdb1"
    std::string label;        // the file system's label now
    bool removable = false;   // a removable drive or medium (a card reader, a USB stick, a loop image)
    bool systemDisk = false;  // it, or another partition of its drive, holds '/'
};

struct TargetLookup {
    enum class Kind {
        Device,       // `target` is filled
        Folder,       // the root is no mount point of a block device (a --card folder, a network share)
        Unavailable,  // the disk service cannot be asked; `detail` says why
    };
    Kind kind = Kind::Folder;
    FormatTarget target;
    std::string detail;
};

enum class FormatOutcome { Formatted, Cancelled, Failed };

struct FormatResult {
    FormatOutcome outcome = FormatOutcome::Failed;
    std::string root;    // Formatted: where the new file system is mounted, with a trailing '/'
    std::string detail;  // Failed: the service's message
};

class CardFormatter {
public:
    virtual ~CardFormatter() = default;
    // The device whose file system is mounted exactly at `root` (with or without a trailing '/').
    virtual TargetLookup Find(const std::string& root) = 0;
    // Renames the file system; false when the service refused or failed.
    virtual bool SetLabel(const FormatTarget& target, const std::string& label) = 0;
    // A new FAT file system on the device with `label`, mounted again afterwards. Cancelled when
    // the user declined the authorisation.
    virtual FormatResult Format(const FormatTarget& target, const std::string& label) = 0;
};

// Why the target must not be formatted, empty when it may: never a fixed disk, never the disk
// that holds the system, and only the device mounted at the card's root.
enum class Refusal { None, NotTheCard, FixedDisk, SystemDisk };
Refusal FormatRefusal(const FormatTarget& target, const std::string& cardRoot);

// A FAT label: at most 11 characters, upper case, no blanks at either end (the file system pads
// with blanks itself, so a leading one would be a different label than intended).
std::string FatLabel(const std::string& wanted);

// udisks2 on the system bus.
std::unique_ptr<CardFormatter> CreateUdisksCardFormatter();

// Devices a test describes; Format does what the test scripts.
class ScriptedCardFormatter : public CardFormatter {
public:
    std::vector<FormatTarget> devices;
    bool available = true;
    FormatOutcome outcome = FormatOutcome::Formatted;
    // Runs inside Format before it returns: a test looks at the program's state mid-format.
    std::function<void()> duringFormat;
    // Every call that would change a card, in order: "label <device> <label>", "format <device> <label>".
    std::vector<std::string> calls;

    TargetLookup Find(const std::string& root) override;
    bool SetLabel(const FormatTarget& target, const std::string& label) override;
    // Formatted: everything below the root is erased, as a real format would.
    FormatResult Format(const FormatTarget& target, const std::string& label) override;

private:
    FormatTarget* Device(const std::string& device);
};

// The --card folders as removable cards on made-up devices ("/dev/korvi-card0", in the order
// given), so that the whole program can format a card where there is no device to format. A
// folder's label is the one FolderAsCard reads; SetLabel writes the folder's ".label" file, and a
// format erases everything below the folder, as a real one would, leaving only the new label.
class FolderCardFormatter : public CardFormatter {
public:
    explicit FolderCardFormatter(const std::vector<std::string>& folders);

    TargetLookup Find(const std::string& root) override;
    bool SetLabel(const FormatTarget& target, const std::string& label) override;
    FormatResult Format(const FormatTarget& target, const std::string& label) override;

private:
    ScriptedCardFormatter scripted_;
};

}  // namespace korvi::shell
