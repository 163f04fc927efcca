/*
 * Turns a held press into a stream of commands to the parent. The press arms a one-shot delay
 * timer, whose expiry starts the repeat timer and sends the first command; each later tick sends
 * another while m_bRepeating stays set.
 */
#include "skin/ryx_skin_button_repeat.h"

CRyxSkinButtonRepeat::CRyxSkinButtonRepeat() : CRyxSkinButton("usingRyxButtonRepeat") {}

void CRyxSkinButtonRepeat::OnLButtonDown(UINT flags, CPoint point)
{
    RelayToToolTip(WM_LBUTTONDOWN, flags, point);
    CancelHoverTracking();
    SetTimer(kDelayTimer, static_cast<UINT>(m_nInitialDelay));
    m_bRepeating = 1;
    CButton::OnLButtonDown(flags, point);
    m_bHeld = 1;
}

void CRyxSkinButtonRepeat::OnLButtonUp(UINT flags, CPoint point)
{
    if (CursorOverButton(point))
        CheckByUser();
    RelayToToolTip(WM_LBUTTONUP, flags, point);
    m_bRepeating = 0;
    KillTimer(kRepeatTimer);
    m_bHeld = 0;
    Invalidate(FALSE);
    CButton::OnLButtonUp(flags, point);
}

void CRyxSkinButtonRepeat::OnMouseLeave()
{
    m_bHover = 0;
    m_bRepeating = 0;
    KillTimer(kRepeatTimer);
    m_bHeld = 0;
    Invalidate(FALSE);
}

void CRyxSkinButtonRepeat::OnTimer(UINT_PTR id)
{
    if (id == kDelayTimer) {
        KillTimer(kDelayTimer);
        // A release before the delay ends has already cleared m_bRepeating, so the delay timer
        // only stops itself. Held for 220 ms, the button sends commands at 100, 150 and 200 ms,
        // then the click on release.
        if (m_bRepeating) {
            SetTimer(kRepeatTimer, static_cast<UINT>(m_nRepeatInterval));
            RepeatStep();
        }
        return;
    }
    if (id == kRepeatTimer && m_bRepeating)
        RepeatStep();
}

void CRyxSkinButtonRepeat::RepeatStep()
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(GetDlgCtrlID()), 0), 0);
}
