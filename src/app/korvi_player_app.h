// CKorviPlayerApp: runs the main window as a modal dialog; the program ends when it closes. For its
// lifetime it carries the window side of the services and binds their system side.
#pragma once
#include "app/main_window_services.h"
#include "platform/ui/cwinappex.h"

class CKorviPlayerApp : public CWinAppEx {
public:
    explicit CKorviPlayerApp(korvi::app::MainWindowServices services)
        : CWinAppEx(services.ui), services_(services), systemBinding_(services.system)
    {
    }
    BOOL InitInstance() override;

private:
    korvi::app::MainWindowServices services_;
    korvi::sys::SystemServicesBinding systemBinding_;
};
