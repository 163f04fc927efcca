// Reports the end of the first paint of a top-level window and quits, for the start-up benchmark.
#include "app/first_paint_probe.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace korvi::app {

namespace {

class FirstPaintProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!seen_ && event->type() == QEvent::Paint && widget && widget->isWindow()) {
            seen_ = true;
            // Queued behind the paint and the flush of the window's surface that follows it.
            QTimer::singleShot(0, [] {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                std::printf("first-paint-us %lld\n",
                            static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
                std::fflush(stdout);
                QCoreApplication::exit(0);  // ends the modal loops too
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

}  // namespace

void InstallFirstPaintProbe(QApplication& application)
{
    if (qEnvironmentVariableIsEmpty("KORVI_EXIT_AFTER_FIRST_PAINT"))
        return;
    application.installEventFilter(new FirstPaintProbe(&application));
}

}  // namespace korvi::app
