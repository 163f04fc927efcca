/*
 * Keeps a map from tool windows to texts and copies it into each tool widget's Qt tool tip. Every
 * change (adding a tool, new text, activation) rewrites all tools at once. While inactive each
 * tool gets an empty tip, so tips show only after Activate(TRUE). The colour and font setters
 * change Qt's single shared tooltip palette and font.
 */
#include "platform/ui/ctooltipctrl.h"

#include "platform/ui/gdi_objects.h"

#include <QPalette>
#include <QToolTip>
#include <QWidget>

CToolTipCtrl::CToolTipCtrl() = default;

CToolTipCtrl::~CToolTipCtrl() = default;

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    // An invisible child stands for the tip window; Qt draws the tips themselves.
    alwaysTip_ = (style & TTS_ALWAYSTIP) != 0;
    // Hidden, zero-sized and with id 0 whatever style is passed; TTS_ALWAYSTIP is read only here.
    return CreateEx((style & ~WS_VISIBLE) | WS_CHILD, CRect(0, 0, 0, 0), parent, 0);
}

BOOL CToolTipCtrl::AddTool(CWnd* tool, const QString& text)
{
    if (!tool)
        return FALSE;
    // Adding the same tool again replaces its text; a null tool is refused.
    tools_[tool] = text;
    Apply();
    return TRUE;
}

void CToolTipCtrl::UpdateTipText(const QString& text, CWnd* tool)
{
    auto it = tools_.find(tool);
    // Text for a tool that was never added is ignored.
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
        // Tools that have no widget at the moment are skipped and picked up by a later Apply.
        if (QWidget* widget = tool->Widget()) {
            widget->setToolTip(active_ ? text : QString());
            // Qt keeps tips to the active window unless the window asks for them always.
            if (alwaysTip_)
                widget->window()->setAttribute(Qt::WA_AlwaysShowToolTips);
        }
    }
}

void CToolTipCtrl::SetTipBkColor(COLORREF colour)
{
    // The palette is QToolTip's global one, so the colour changes every tip in the program.
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, korvi::ui::ToQColor(colour));
    QToolTip::setPalette(palette);
}

void CToolTipCtrl::SetTipTextColor(COLORREF colour)
{
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipText, korvi::ui::ToQColor(colour));
    QToolTip::setPalette(palette);
}

void CToolTipCtrl::SetTipFont(const CFont& font) { QToolTip::setFont(font.Font()); }

LRESULT CToolTipCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TTM_ACTIVATE:
        active_ = wParam != 0;
        Apply();
        return 0;
    // Accepted and ignored, since Qt tracks the mouse itself.
    case TTM_RELAYEVENT: return 0;
    default: return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
