// CKorviPlayerApp: runs the main window as a modal dialog; the program ends when it closes.
#pragma once
#include "app/main_window_services.h"
#include "platform/ui/cwinappex.h"

class CKorviPlayerApp : public CWinAppEx {
public:
    explicit CKorviPlayerApp(korvi::app::MainWindowServices services) : services_(services) {}
    BOOL InitInstance() override;

private:
    korvi::app::MainWindowServices services_;
};
