// CRyxSkinButtonRepeat: the skinned button that keeps sending its command while held (the up
// and down arrows of the settings pages). Timer 0 waits the initial delay (100 ms), then timer 1
// sends WM_COMMAND(id, 0) with no control every repeat interval (50 ms) until the release, which
// gives the ordinary click. Losing the focus does not stop it; leaving the button does.
#pragma once
#include "skin/ryx_skin_button.h"

class CRyxSkinButtonRepeat : public CRyxSkinButton {
public:
    static constexpr UINT_PTR kDelayTimer = 0;
    static constexpr UINT_PTR kRepeatTimer = 1;

    CRyxSkinButtonRepeat();

    // Disabled takes the normal image; there is no focused image.
    void SetBitmaps(UINT normal, UINT pressed, UINT hovered)
    {
        CRyxSkinButton::SetBitmaps(normal, pressed, hovered, 0, 0);
    }

    const int m_nInitialDelay = 100;
    const int m_nRepeatInterval = 50;
    BYTE m_bRepeating = 0;

protected:
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnMouseLeave() override;
    void OnKillFocus(CWnd*) override {}
    void OnTimer(UINT_PTR id) override;

private:
    void RepeatStep();
};
