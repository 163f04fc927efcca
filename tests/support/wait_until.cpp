/*
 * Repeatedly runs queued Qt events, sleeping briefly between rounds, until the condition holds or
 * the time runs out.
 */
#include "wait_until.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace korvi::test {

bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        // One last check after the timeout catches a condition that became true during the final
        // wait.
        if (timer.elapsed() > timeoutMs)
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

}  // namespace korvi::test
