// CCellButton: a cell with a clickable part; it tracks whether the cursor is over that part
// (hot) and whether it is pressed, repainting the part when either changes.
#pragma once
#include "skin/cell_ctrl.h"

class CCellButton : public virtual CCellCtrl {
public:
    BOOL OnLButtonDown(UINT flags, CPoint point) override;
    BOOL OnLButtonUp(UINT flags, CPoint point) override;
    BOOL OnMouseMove(UINT flags, CPoint point) override;
    void Deactivate() override;
    const CRect& ButtonRect() const { return m_rectButton; }
    BOOL IsHot() const { return m_bHot; }

protected:
    void RepaintButton();

    BOOL m_bHot = FALSE;
    BOOL m_bPressed = FALSE;
    CRect m_rectButton;  // the clickable part as last drawn
};
