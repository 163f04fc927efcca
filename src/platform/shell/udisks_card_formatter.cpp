// udisks2 behind the CardFormatter seam. The mount table names the device mounted at the card's
// root; udisks2 says which drive it is on, whether that drive is removable, and formats it. Calls
// that change the card allow interactive authorisation, so the desktop's polkit agent asks the
// user; they run asynchronously in a nested event loop, which is GLib's under Qt here.
#include "platform/shell/card_formatter.h"

#include <gio/gio.h>
#include <gio/gunixmounts.h>

#include <QEventLoop>
#include <map>
#include <string_view>

namespace korvi::shell {

namespace {

constexpr const char* kService = "org.freedesktop.UDisks2";
constexpr const char* kManager = "/org/freedesktop/UDisks2/Manager";
constexpr const char* kBlock = "org.freedesktop.UDisks2.Block";
constexpr const char* kDrive = "org.freedesktop.UDisks2.Drive";
constexpr const char* kLoop = "org.freedesktop.UDisks2.Loop";
constexpr const char* kFilesystem = "org.freedesktop.UDisks2.Filesystem";
// This timeout bounds the synchronous lookups (ResolveDevice and property reads). Calls that
// change the card use CallInteractive, which waits without a limit.
constexpr int kLookupTimeoutMs = 10000;

// Holds one GVariant reference and drops it at scope exit. Copying is deleted so that reference is
// never released twice.
struct Variant {
    GVariant* value = nullptr;
    explicit Variant(GVariant* v = nullptr) : value(v) {}
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant()
    {
        if (value)
            g_variant_unref(value);
    }
};

// Owns a GError filled through `&error.error`. Message gives empty text when no error was set.
struct Error {
    GError* error = nullptr;
    Error() = default;
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
    ~Error() { g_clear_error(&error); }
    std::string Message() const { return error ? error->message : std::string(); }
    // Authorisation the user declined, or an operation they cancelled.
    bool Declined() const
    {
        // Only errors returned by the remote service carry a D-Bus error name, so local failures
        // such as a lost connection never count as declined. Any name starting with NotAuthorized
        // matches.
        if (!error || !g_dbus_error_is_remote_error(error))
            return false;
        char* name = g_dbus_error_get_remote_error(error);
        const std::string remote = name ? name : "";
        g_free(name);
        return remote.rfind("org.freedesktop.UDisks2.Error.NotAuthorized", 0) == 0 ||
               remote == "org.freedesktop.UDisks2.Error.Cancelled";
    }
};

// Keeps a lone "/" intact: "/media/card//" gives "/media/card" and "/" stays "/".
std::string WithoutSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The block device mounted exactly at `path`; empty when none is.
std::string DeviceMountedAt(const std::string& path)
{
    std::string device;
    // g_unix_mount_at compares the mount point string exactly, hence the slash removal. A mount
    // source not under /dev/ counts as no device.
    if (GUnixMountEntry* entry = g_unix_mount_at(WithoutSlash(path).c_str(), nullptr)) {
        if (const char* name = g_unix_mount_get_device_path(entry);
            name && std::string_view(name).rfind("/dev/", 0) == 0)
            device = name;
        g_unix_mount_free(entry);
    }
    return device;
}

// Builds an a{sv} dictionary with auth.no_user_interaction false so udisks2 may raise a polkit
// prompt, plus at most one extra entry. The floating result is consumed when passed as @a{sv} to
// g_variant_new.
GVariant* InteractiveOptions(const char* extraKey = nullptr, GVariant* extraValue = nullptr)
{
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "auth.no_user_interaction", g_variant_new_boolean(FALSE));
    if (extraKey)
        g_variant_builder_add(&options, "{sv}", extraKey, extraValue);
    return g_variant_builder_end(&options);
}

// Opens the system bus lazily and remembers, per device, the block object Find resolved. SetLabel
// and Format act only on devices that an earlier Find has looked up.
class UdisksCardFormatter : public CardFormatter {
public:
    ~UdisksCardFormatter() override
    {
        if (bus_)
            g_object_unref(bus_);
    }

    TargetLookup Find(const std::string& root) override
    {
        TargetLookup lookup;
        const std::string device = DeviceMountedAt(root);
        if (device.empty())
            return lookup;  // a folder, or a file system on no block device
        Error error;
        // Failing to reach the bus reports Unavailable with GLib's message, rather than treating
        // the root as a plain folder.
        if (!Bus(error)) {
            lookup.kind = TargetLookup::Kind::Unavailable;
            lookup.detail = error.Message();
            return lookup;
        }
        const std::string block = ResolveDevice(device, error);
        if (block.empty()) {
            lookup.kind = TargetLookup::Kind::Unavailable;
            // ResolveDevice can succeed with an empty object list and no error set, hence the
            // fallback text.
            lookup.detail = error.error ? error.Message() : "udisks2 does not know " + device;
            return lookup;
        }
        lookup.kind = TargetLookup::Kind::Device;
        FormatTarget& target = lookup.target;
        // The root is normalised to exactly one trailing slash.
        target.root = WithoutSlash(root) + "/";
        target.device = device;
        target.label = StringProperty(block, kBlock, "IdLabel");
        const std::string drive = ObjectProperty(block, kBlock, "Drive");
        if (drive.empty() || drive == "/") {
            // No drive: only a loop image counts as removable, anything else stays untouched.
            Variant backing(Property(block, kLoop, "BackingFile"));
            // Property returns null when the block lacks the Loop interface, so a non-null
            // BackingFile marks a loop device.
            target.removable = backing.value != nullptr;
        } else {
            target.removable =
                BoolProperty(drive, kDrive, "Removable") || BoolProperty(drive, kDrive, "MediaRemovable");
        }
        // The card is flagged as the system disk when its block is the one mounted at "/", or when
        // both sit on the same real drive. For example, two partitions of one USB disk share a
        // Drive object. If any lookup here fails, systemDisk keeps its default.
        const std::string systemDevice = DeviceMountedAt("/");
        if (!systemDevice.empty()) {
            Error ignored;
            const std::string systemBlock = ResolveDevice(systemDevice, ignored);
            const std::string systemDrive = systemBlock.empty() ? "" : ObjectProperty(systemBlock, kBlock, "Drive");
            target.systemDisk = systemBlock == block || (!drive.empty() && drive != "/" && drive == systemDrive);
        }
        // Remembered so SetLabel and Format reach the block without resolving it again. A later
        // Find for the same device overwrites the entry.
        blocks_[device] = block;
        return lookup;
    }

    bool SetLabel(const FormatTarget& target, const std::string& label) override
    {
        // A target that was never looked up through this instance has no block and fails at once.
        const std::string block = BlockOf(target);
        if (block.empty())
            return false;
        Error error;
        Variant reply(CallInteractive(block, kFilesystem, "SetLabel",
                                      g_variant_new("(s@a{sv})", label.c_str(), InteractiveOptions()), error));
        // Any D-Bus error, a declined prompt included, gives false, and its text is not kept.
        return reply.value != nullptr;
    }

    FormatResult Format(const FormatTarget& target, const std::string& label) override
    {
        FormatResult result;
        const std::string block = BlockOf(target);
        if (block.empty()) {
            result.detail = "the device is no longer known";
            return result;
        }
        // Maps an error to Cancelled when the user declined and to Failed otherwise, copying its
        // message. It both updates `result` and returns a copy of it.
        const auto failed = [&result](const Error& error) {
            result.outcome = error.Declined() ? FormatOutcome::Cancelled : FormatOutcome::Failed;
            result.detail = error.Message();
            return result;
        };
        // mkfs refuses a mounted file system.
        Error error;
        {
            Variant unmounted(
                CallInteractive(block, kFilesystem, "Unmount", g_variant_new("(@a{sv})", InteractiveOptions()), error));
            // A failed unmount stops before the card is changed, so there is nothing to remount.
            if (!unmounted.value)
                return failed(error);
        }
        // Formats the whole block as vfat, passing the label in the options dictionary. The same
        // Error is reused because CallInteractive clears it first.
        Variant formatted(CallInteractive(
            block, kBlock, "Format",
            g_variant_new("(s@a{sv})", "vfat", InteractiveOptions("label", g_variant_new_string(label.c_str()))),
            error));
        if (!formatted.value) {
            // The format's error is recorded first, so the outcome stays Failed or Cancelled even
            // if the remount that puts the old file system back succeeds.
            failed(error);
            Error ignored;
            Remount(block, ignored);
            return result;
        }
        Error mountError;
        // A successful format counts as Formatted even when mounting afterwards fails. In that
        // case root is empty and detail holds the mount error.
        result.root = Remount(block, mountError);
        result.outcome = FormatOutcome::Formatted;
        if (result.root.empty())
            result.detail = mountError.Message();
        return result;
    }

private:
    GDBusConnection* Bus(Error& error)
    {
        // A failed attempt leaves bus_ null, so the next call tries again.
        if (!bus_)
            bus_ = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error.error);
        return bus_;
    }

    std::string BlockOf(const FormatTarget& target) const
    {
        const auto found = blocks_.find(target.device);
        return found == blocks_.end() ? std::string() : found->second;
    }

    std::string Remount(const std::string& block, Error& error)
    {
        Variant mounted(
            CallInteractive(block, kFilesystem, "Mount", g_variant_new("(@a{sv})", InteractiveOptions()), error));
        if (!mounted.value)
            return MountPoint(block);  // the desktop may have mounted the new file system itself
        const char* path = nullptr;
        // The "&s" pointer borrows from the reply and is read only while `mounted` still holds it.
        // For example, "/media/user/CARD" becomes "/media/user/CARD/".
        g_variant_get(mounted.value, "(&s)", &path);
        return WithoutSlash(path ? path : "") + "/";
    }

    // Where the file system is mounted now, empty when nowhere.
    std::string MountPoint(const std::string& block)
    {
        // MountPoints is an array of byte strings, and only its first entry is used.
        Variant points(Property(block, kFilesystem, "MountPoints"));
        if (!points.value || !g_variant_is_of_type(points.value, G_VARIANT_TYPE_BYTESTRING_ARRAY) ||
            g_variant_n_children(points.value) == 0)
            return {};
        Variant first(g_variant_get_child_value(points.value, 0));
        const char* path = g_variant_get_bytestring(first.value);
        return path && *path ? WithoutSlash(path) + "/" : std::string();
    }

    // Asks the udisks2 Manager for the block objects matching a device path and takes the first
    // object path of the "(ao)" reply. The result is empty when the call fails or the list is
    // empty.
    std::string ResolveDevice(const std::string& device, Error& error)
    {
        GVariantBuilder spec;
        g_variant_builder_init(&spec, G_VARIANT_TYPE_VARDICT);
        g_variant_builder_add(&spec, "{sv}", "path", g_variant_new_string(device.c_str()));
        GVariantBuilder none;
        g_variant_builder_init(&none, G_VARIANT_TYPE_VARDICT);
        Variant reply(g_dbus_connection_call_sync(bus_, kService, kManager, "org.freedesktop.UDisks2.Manager",
                                                  "ResolveDevice", g_variant_new("(a{sv}a{sv})", &spec, &none),
                                                  G_VARIANT_TYPE("(ao)"), G_DBUS_CALL_FLAGS_NONE, kLookupTimeoutMs,
                                                  nullptr, &error.error));
        if (!reply.value)
            return {};
        GVariantIter* objects = nullptr;
        g_variant_get(reply.value, "(ao)", &objects);
        std::string first;
        const char* object = nullptr;
        // The "&o" path is borrowed from the reply, so it is copied before the iterator and the
        // reply are freed.
        if (objects && g_variant_iter_next(objects, "&o", &object) && object)
            first = object;
        if (objects)
            g_variant_iter_free(objects);
        return first;
    }

    // The property's value, or null when the object lacks the interface or the property.
    GVariant* Property(const std::string& object, const char* interface, const char* name)
    {
        // Errors are not collected here: a missing object, interface or property simply yields
        // null, which callers treat as absent.
        GVariant* reply =
            g_dbus_connection_call_sync(bus_, kService, object.c_str(), "org.freedesktop.DBus.Properties", "Get",
                                        g_variant_new("(ss)", interface, name), G_VARIANT_TYPE("(v)"),
                                        G_DBUS_CALL_FLAGS_NONE, kLookupTimeoutMs, nullptr, nullptr);
        if (!reply)
            return nullptr;
        GVariant* value = nullptr;
        // Extracting "v" gives a new reference to the inner value, which the caller owns after the
        // reply is released.
        g_variant_get(reply, "(v)", &value);
        g_variant_unref(reply);
        return value;
    }

    std::string StringProperty(const std::string& object, const char* interface, const char* name)
    {
        Variant value(Property(object, interface, name));
        if (!value.value || !g_variant_is_of_type(value.value, G_VARIANT_TYPE_STRING))
            return {};
        return g_variant_get_string(value.value, nullptr);
    }

    std::string ObjectProperty(const std::string& object, const char* interface, const char* name)
    {
        Variant value(Property(object, interface, name));
        if (!value.value || !g_variant_is_of_type(value.value, G_VARIANT_TYPE_OBJECT_PATH))
            return {};
        return g_variant_get_string(value.value, nullptr);
    }

    bool BoolProperty(const std::string& object, const char* interface, const char* name)
    {
        Variant value(Property(object, interface, name));
        return value.value && g_variant_is_of_type(value.value, G_VARIANT_TYPE_BOOLEAN) &&
               g_variant_get_boolean(value.value);
    }

    // Waits in a nested loop: the user may be answering the authorisation prompt meanwhile, and a
    // format takes as long as the card needs.
    GVariant* CallInteractive(const std::string& object, const char* interface, const char* method,
                              GVariant* parameters, Error& error)
    {
        // Lives on this stack frame, and the function does not return before the callback has run,
        // so the callback never sees it gone.
        struct Pending {
            QEventLoop loop;
            GVariant* reply = nullptr;
            GError* error = nullptr;
            bool done = false;
        } pending;
        g_dbus_connection_call(
            bus_, kService, object.c_str(), interface, method, parameters, nullptr,
            G_DBUS_CALL_FLAGS_ALLOW_INTERACTIVE_AUTHORIZATION, G_MAXINT, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                auto* p = static_cast<Pending*>(data);
                p->reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &p->error);
                p->done = true;
                p->loop.quit();
            },
            &pending);
        // exec is entered again if it returns before the reply arrives. User input is held back
        // meanwhile, while other events, including GLib's, keep being processed.
        while (!pending.done)
            pending.loop.exec(QEventLoop::ExcludeUserInputEvents);
        // Any earlier error is dropped, and this call's error, null on success, passes into
        // `error`'s ownership.
        g_clear_error(&error.error);
        error.error = pending.error;
        return pending.reply;
    }

    GDBusConnection* bus_ = nullptr;
    std::map<std::string, std::string> blocks_;  // device -> udisks2 block object
};

}  // namespace

std::unique_ptr<CardFormatter> CreateUdisksCardFormatter() { return std::make_unique<UdisksCardFormatter>(); }

}  // namespace korvi::shell
