// Drive notifications: a removal of a volume reaches the registered window as its message (1112 for
// the main window), posted, with the change readable from wParam; nothing reaches a window that is
// no longer registered or no longer exists.
#include "platform/shell/drive_notifications.h"
#include "platform/ui/cwnd.h"
#include "platform/ui/win_messages.h"

#include <gtest/gtest.h>
#include <QApplication>

using namespace korvi::shell;

namespace {

// The message the windows here register for and map to OnDriveChange.
constexpr UINT kDriveMessage = 1112;

class DriveWindow : public CWnd {
public:
    struct Received {
        LONG event;
        std::string root;
        LPARAM code;
    };
    DriveWindow()
    {
        // The handler is mapped before the window is created.
        MapMessage(kDriveMessage, &DriveWindow::OnDriveChange);
        CreateEx(WS_POPUP, CRect(0, 0, 20, 20), nullptr, 0);
    }
    std::vector<Received> received;

private:
    LRESULT OnDriveChange(WPARAM w, LPARAM l)
    {
        const auto* change = reinterpret_cast<const DriveChange*>(w);
        // The root is copied out at once, and the lParam is kept to check that it carries the
        // event code too.
        received.push_back({change->event, change->root, l});
        return 0;
    }
};

// Tells whether anyone still listens to it.
class ProbedMonitor : public ScriptedVolumeMonitor {
public:
    void SetListener(Listener listener) override
    {
        // True for any non-empty listener. It turns false when DriveNotifications clears its
        // listener on destruction.
        listening = static_cast<bool>(listener);
        ScriptedVolumeMonitor::SetListener(std::move(listener));
    }
    bool listening = false;
};

const Volume kCard{"/media/user/KX1/", "KX1", true};

}  // namespace

TEST(DriveNotifications, RemovalIsPostedToTheMainWindowAsMessage1112)
{
    ScriptedVolumeMonitor volumes;
    DriveNotifications notifications(volumes);
    DriveWindow window;
    // A successful registration returns a nonzero id.
    EXPECT_NE(notifications.Register(&window, SHCNE_DRIVEREMOVED, kDriveMessage), 0u);

    // Only removals were asked for, so this addition is not reported.
    volumes.Add(kCard);  // not asked for
    volumes.Remove(kCard.root);
    volumes.Remove("/media/user/NEVER/");  // nothing was there: no event
    EXPECT_TRUE(window.received.empty()) << "posted, not sent";
    // Posted messages are only delivered when the event loop runs.
    QApplication::processEvents();
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0].event, SHCNE_DRIVEREMOVED);
    EXPECT_EQ(window.received[0].code, SHCNE_DRIVEREMOVED);
    EXPECT_EQ(window.received[0].root, kCard.root);
}

TEST(DriveNotifications, EveryQueuedChangeIsStillReadableWhenItsMessageArrives)
{
    ScriptedVolumeMonitor volumes;
    DriveNotifications notifications(volumes);
    DriveWindow window;
    notifications.Register(&window, SHCNE_DRIVEADD | SHCNE_DRIVEREMOVED, kDriveMessage);
    // All 40 changes are queued before any delivery, and each must keep its own DriveChange. For
    // example, for i = 3, entries 6 and 7 are CARD3's add and remove.
    for (int i = 0; i < 20; ++i) {
        const std::string root = "/media/user/CARD" + std::to_string(i) + "/";
        volumes.Add({root, "", true});
        volumes.Remove(root);
    }
    QApplication::processEvents();
    ASSERT_EQ(window.received.size(), 40u);
    for (int i = 0; i < 20; ++i) {
        const std::string root = "/media/user/CARD" + std::to_string(i) + "/";
        EXPECT_EQ(window.received[2 * i].event, SHCNE_DRIVEADD);
        EXPECT_EQ(window.received[2 * i].root, root);
        EXPECT_EQ(window.received[2 * i + 1].event, SHCNE_DRIVEREMOVED);
        EXPECT_EQ(window.received[2 * i + 1].root, root);
    }
}

TEST(DriveNotifications, ANewRegistrationReplacesTheOldAndDeregisterEndsOnlyItsOwn)
{
    ScriptedVolumeMonitor volumes;
    DriveNotifications notifications(volumes);
    DriveWindow first, second;
    const ULONG firstId = notifications.Register(&first, SHCNE_DRIVEREMOVED, kDriveMessage);
    const ULONG secondId = notifications.Register(&second, SHCNE_DRIVEREMOVED, kDriveMessage);
    EXPECT_NE(firstId, secondId);
    // The first id no longer matches the current registration, so it changes nothing.
    notifications.Deregister(firstId);  // already replaced: the second stays registered
    volumes.Add(kCard);
    volumes.Remove(kCard.root);
    QApplication::processEvents();
    EXPECT_TRUE(first.received.empty());
    EXPECT_EQ(second.received.size(), 1u);

    notifications.Deregister(secondId);
    volumes.Add(kCard);
    volumes.Remove(kCard.root);
    QApplication::processEvents();
    // Still one: after Deregister of the current id, nothing more is posted.
    EXPECT_EQ(second.received.size(), 1u);
}

TEST(DriveNotifications, NothingReachesADestroyedWindowAndTheMonitorIsLeftWhenTheyEnd)
{
    ProbedMonitor volumes;
    {
        DriveNotifications notifications(volumes);
        EXPECT_TRUE(volumes.listening);
        DriveWindow window;
        notifications.Register(&window, SHCNE_DRIVEREMOVED, kDriveMessage);
        // Destroyed while registered; the removal below must not reach it.
        window.DestroyWindow();
        volumes.Add(kCard);
        volumes.Remove(kCard.root);
        QApplication::processEvents();
        EXPECT_TRUE(window.received.empty());
    }
    // The monitor outlives the notifications: its later events must not reach them.
    EXPECT_FALSE(volumes.listening);
    // These events would reach freed notifications if the listener had not been cleared.
    volumes.Add(kCard);
    volumes.Remove(kCard.root);
}

TEST(DriveNotifications, CardFoldersAndSystemVolumesNotifyThroughTheCombinedMonitor)
{
    auto owned = std::make_unique<ScriptedVolumeMonitor>();
    ScriptedVolumeMonitor& system = *owned;
    // The /tmp card is fixed; only the system monitor's events are expected to be forwarded.
    CombinedVolumeMonitor volumes(std::move(owned), {FolderAsCard("/tmp")});
    DriveNotifications notifications(volumes);
    DriveWindow window;
    notifications.Register(&window, SHCNE_DRIVEREMOVED, kDriveMessage);
    system.Add(kCard);
    system.Remove(kCard.root);
    QApplication::processEvents();
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0].root, kCard.root);
}
