/*
 * Gives every list cell its list, its enabled flag, its text and two shared fonts. The default
 * handlers return TRUE, so a cell that overrides none of them lets the list do its own processing
 * for every input.
 */
#include "skin/cell_ctrl.h"

CCellCtrl::CCellCtrl() = default;
CCellCtrl::~CCellCtrl() = default;

namespace {

// Every cell has the same two fonts: described once, shared by all (a list holds thousands).
CFont& CellFont(bool bold)
{
    // Built once, on first use; each cell keeps a pointer to these static fonts.
    static CFont normal = [] {
        CFont f;
        f.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, QStringLiteral("MS Sans Serif"));
        return f;
    }();
    static CFont heavy = [] {
        CFont f;
        f.CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, QStringLiteral("MS Sans Serif"));
        return f;
    }();
    return bold ? heavy : normal;
}

}  // namespace

void CCellCtrl::Initialize(CWnd* list, BOOL* enabled, const QString& text)
{
    m_pList = list;
    // A pointer to the list's flag, not a copy, so a later change to the list's enabled state
    // reaches every cell.
    m_pEnabled = enabled;
    m_strText = text;
    m_pFont = &CellFont(false);
    m_pFontBold = &CellFont(true);
}

// TRUE tells the list to go on with its own processing.
BOOL CCellCtrl::OnLButtonDown(UINT, CPoint) { return TRUE; }
BOOL CCellCtrl::OnLButtonUp(UINT, CPoint) { return TRUE; }
BOOL CCellCtrl::OnMouseMove(UINT, CPoint) { return TRUE; }
BOOL CCellCtrl::OnRButtonDown(UINT, CPoint) { return TRUE; }
BOOL CCellCtrl::OnMouseWheel(UINT, short, CPoint) { return TRUE; }
BOOL CCellCtrl::OnChar(UINT, UINT, UINT) { return TRUE; }
BOOL CCellCtrl::OnKeyDown(UINT, UINT, UINT) { return TRUE; }
BOOL CCellCtrl::OnKeyUp(UINT, UINT, UINT) { return TRUE; }
BOOL CCellCtrl::OnTimer(UINT_PTR) { return TRUE; }
BOOL CCellCtrl::OnVScroll(UINT, UINT) { return TRUE; }
BOOL CCellCtrl::OnHScroll(UINT, UINT) { return TRUE; }
BOOL CCellCtrl::OnCommand(WPARAM, LPARAM) { return TRUE; }
void CCellCtrl::OnSetFocus(CWnd*) {}
void CCellCtrl::OnKillFocus(CWnd*) {}
void CCellCtrl::OnThemeChanged() {}
BOOL CCellCtrl::OnValueMessage(WPARAM, LPARAM) { return TRUE; }
