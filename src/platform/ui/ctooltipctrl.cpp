#include "platform/ui/ctooltipctrl.h"

#include <QWidget>

CToolTipCtrl::CToolTipCtrl() = default;

CToolTipCtrl::~CToolTipCtrl() = default;

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    // An invisible child stands for the tip window; Qt draws the tips themselves.
    return CreateEx((style & ~WS_VISIBLE) | WS_CHILD, CRect(0, 0, 0, 0), parent, 0);
}

BOOL CToolTipCtrl::AddTool(CWnd* tool, const QString& text)
{
    if (!tool)
        return FALSE;
    tools_[tool] = text;
    Apply();
    return TRUE;
}

void CToolTipCtrl::UpdateTipText(const QString& text, CWnd* tool)
{
    auto it = tools_.find(tool);
    if (it == tools_.end())
        return;
    it->second = text;
    Apply();
}

QString CToolTipCtrl::GetToolText(CWnd* tool) const
{
    auto it = tools_.find(tool);
    return it == tools_.end() ? QString() : it->second;
}

void CToolTipCtrl::Apply()
{
    for (auto& [tool, text] : tools_) {
        if (QWidget* widget = tool->Widget())
            widget->setToolTip(active_ ? text : QString());
    }
}

LRESULT CToolTipCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TTM_ACTIVATE:
        active_ = wParam != 0;
        Apply();
        return 0;
    case TTM_RELAYEVENT: return 0;
    default: return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
