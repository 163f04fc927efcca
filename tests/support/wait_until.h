// Waiting in a test for what arrives through the event loop (a frame, a page's answer).
#pragma once
#include <functional>

namespace korvi::test {

// Runs the Qt event loop until `done` or the timeout; returns done().
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 10000);

}  // namespace korvi::test
