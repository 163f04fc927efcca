// korvi-startup-baseline: the least a Qt program can do to show a window as large as the main
// window, started the same way; scripts/bench-startup sets korvi-player's start-up against it.
#include "app/first_paint_probe.h"
#include "app/main_window_ids.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    korvi::app::InstallFirstPaintProbe(application);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("KORVI Vigilarento KX1-KX2"));
    window.setFixedSize(korvi::app::kMainWindowWidth, korvi::app::kMainWindowHeight);
    window.show();
    return application.exec();
}
