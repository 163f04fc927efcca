/*
 * Keeps the most recently constructed application as the current one; destroying it restores the
 * one it replaced.
 */
#include "platform/ui/cwinappex.h"

namespace {
CWinAppEx* currentApp = nullptr;
}

CWinAppEx::CWinAppEx(korvi::ui::AppServices services) : services_(services), previous_(currentApp)
{
    currentApp = this;
}

CWinAppEx::~CWinAppEx()
{
    if (currentApp == this)
        currentApp = previous_;
}

CWinAppEx* AfxGetApp() { return currentApp; }

CWnd* AfxGetMainWnd() { return currentApp ? currentApp->m_pMainWnd : nullptr; }
