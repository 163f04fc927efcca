// CWinAppEx: the application object. The program's one global is the running application and its
// main window (AfxGetApp, AfxGetMainWnd), through which every window asks the main window for the
// language. The composition root hands it the modal host seam.
#pragma once
#include "platform/sys/win_types.h"

class CWnd;

namespace korvi::ui {
class ModalHost;
}

class CWinAppEx {
public:
    CWinAppEx();
    virtual ~CWinAppEx();
    CWinAppEx(const CWinAppEx&) = delete;
    CWinAppEx& operator=(const CWinAppEx&) = delete;

    // Runs the application; returns FALSE when it ends without a message loop of its own.
    virtual BOOL InitInstance() { return FALSE; }

    void SetModalHost(korvi::ui::ModalHost* host) { modalHost_ = host; }
    korvi::ui::ModalHost* GetModalHost() const { return modalHost_; }

    CWnd* m_pMainWnd = nullptr;

private:
    korvi::ui::ModalHost* modalHost_ = nullptr;
    CWinAppEx* previous_ = nullptr;
};

CWinAppEx* AfxGetApp();
CWnd* AfxGetMainWnd();
