// Start-up measurement: with KORVI_EXIT_AFTER_FIRST_PAINT set, the program prints the wall-clock
// time at which its first top-level window finished painting ("first-paint-us <microseconds since
// 1970>") and quits. scripts/bench-startup compares it with the time it launched the program.
#pragma once

class QApplication;

namespace korvi::app {

// Does nothing unless the variable is set. UI thread; call once, before any window is shown.
void InstallFirstPaintProbe(QApplication& application);

}  // namespace korvi::app
