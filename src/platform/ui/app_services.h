// The window side's services: built once by the composition root and carried by the application
// object (CWinAppEx), the one global the system names. The system's free calls of this layer
// (korvi::ui::Modal, AfxMessageBox, GetLanguage, LoadLangString) forward to the running
// application's set. Neither the set nor the application owns them.
#pragma once

namespace korvi::ui {

class ModalHost;
class AppLanguage;

struct AppServices {
    ModalHost* modal = nullptr;       // none: Qt's real message boxes and dialog loops
    AppLanguage* language = nullptr;  // none: every window speaks English (1033)
};

}  // namespace korvi::ui
