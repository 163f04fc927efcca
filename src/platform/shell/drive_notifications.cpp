/*
 * Turns VolumeMonitor events into posted window messages for at most one registered window,
 * filtered by its event mask. The monitor must outlive this object, because the listener installed
 * here calls back into it.
 */
#include "platform/shell/drive_notifications.h"

#include "platform/ui/cwnd.h"

namespace korvi::shell {

namespace {
constexpr size_t kKeptNotifications = 64;
}

DriveNotifications::DriveNotifications(VolumeMonitor& monitor) : monitor_(monitor)
{
    // The lambda captures `this`, so the destructor clears the listener to stop calls into a
    // destroyed object.
    monitor_.SetListener([this](DriveEvent event, const std::string& root) { Deliver(event, root); });
}

DriveNotifications::~DriveNotifications() { monitor_.SetListener(nullptr); }

ULONG DriveNotifications::Register(CWnd* window, LONG eventMask, UINT message)
{
    window_ = window;
    mask_ = eventMask;
    message_ = message;
    currentId_ = nextId_++;
    return currentId_;
}

void DriveNotifications::Deregister(ULONG id)
{
    if (id != currentId_)
        return;
    window_ = nullptr;
    currentId_ = 0;
}

void DriveNotifications::Deliver(DriveEvent event, const std::string& root)
{
    const LONG code = event == DriveEvent::Added ? SHCNE_DRIVEADD : SHCNE_DRIVEREMOVED;
    if (!window_ || !(mask_ & code) || !window_->IsWindow())
        return;
    recent_.push_back(std::make_unique<DriveChange>(DriveChange{code, root}));
    // Keeping the last 64 changes alive means the posted wParam pointer stays valid until 64
    // further notifications arrive.
    if (recent_.size() > kKeptNotifications)
        recent_.pop_front();
    window_->PostMessage(message_, reinterpret_cast<WPARAM>(recent_.back().get()), code);
}

}  // namespace korvi::shell
