/*
 * Keeps a cell button's hot and pressed flags in step with the mouse. Each handler repaints only
 * the button rectangle, and only when a flag actually changes.
 */
#include "skin/cell_button.h"

BOOL CCellButton::OnLButtonDown(UINT, CPoint point)
{
    // A press counts only on the button rectangle from the last draw; a release anywhere clears
    // it.
    if (m_rectButton.PtInRect(point)) {
        m_bPressed = TRUE;
        RepaintButton();
    }
    return TRUE;
}

BOOL CCellButton::OnLButtonUp(UINT, CPoint)
{
    if (m_bPressed) {
        m_bPressed = FALSE;
        RepaintButton();
    }
    return TRUE;
}

BOOL CCellButton::OnMouseMove(UINT, CPoint point)
{
    const BOOL hot = m_rectButton.PtInRect(point);
    if (hot != m_bHot) {
        m_bHot = hot;
        RepaintButton();
    }
    return TRUE;
}

void CCellButton::Deactivate()
{
    m_bHot = FALSE;
    m_bPressed = FALSE;
    // Clears both flags so a cell that becomes active again starts unpressed and cold. No repaint
    // is requested here.
    CCellCtrl::Deactivate();
}

void CCellButton::RepaintButton()
{
    // Skipped before the first draw, while the rectangle is still empty, or when the cell has no
    // list. The button is invalidated without erasing its background.
    if (m_pList && !m_rectButton.IsRectEmpty())
        m_pList->InvalidateRect(&m_rectButton, FALSE);
}
