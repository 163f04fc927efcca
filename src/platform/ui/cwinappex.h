// CWinAppEx: the application object. The program's one global is the running application and its
// main window (AfxGetApp, AfxGetMainWnd). It carries the window side's services the composition
// root built (the modal host, the language), which this layer's free calls reach through it.
#pragma once
#include "platform/sys/win_types.h"
#include "platform/ui/app_services.h"

class CWnd;

class CWinAppEx {
public:
    explicit CWinAppEx(korvi::ui::AppServices services = {});
    virtual ~CWinAppEx();
    CWinAppEx(const CWinAppEx&) = delete;
    CWinAppEx& operator=(const CWinAppEx&) = delete;

    // Runs the application; returns FALSE when it ends without a message loop of its own.
    virtual BOOL InitInstance() { return FALSE; }

    const korvi::ui::AppServices& Services() const { return services_; }

    CWnd* m_pMainWnd = nullptr;

private:
    korvi::ui::AppServices services_;
    CWinAppEx* previous_ = nullptr;
};

CWinAppEx* AfxGetApp();
CWnd* AfxGetMainWnd();
