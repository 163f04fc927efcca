// CRyxImageSlider: a slider drawn from five skin bitmaps (channel, filled channel, thumb,
// pressed thumb, focused thumb). The mouse sets the position where it points; keys step, page
// and jump. Moves reach the parent as posted WM_HSCROLL with the trackbar codes. Redraw paints at
// once, without waiting for a paint (the player's timer moves the position slider this way).
#pragma once
#include "platform/ui/csliderctrl.h"
#include "platform/ui/gdi_objects.h"

class CRyxImageSlider : public CSliderCtrl {
public:
    CRyxImageSlider();

    void SetBitmaps(UINT channel, UINT filled, UINT thumb, UINT pressedThumb, UINT focusedThumb);
    void Redraw();

    CBitmap m_bmpChannel;
    CBitmap m_bmpChannelActive;
    CBitmap m_bmpThumb;
    CBitmap m_bmpThumbActive;
    CBitmap m_bmpThumbFocus;
    int m_nThumbWidth = 0;
    int m_nThumbHeight = 0;
    CSize m_sizeChannel;
    CSize m_sizeChannelActive;
    int m_nMargin = 0;
    int m_nThumbX = 0;
    int m_nThumbY = 0;
    BYTE m_bPressed = 0;
    BYTE m_bMoved = 0;
    BYTE m_bWheelEnabled = 1;

protected:
    void PreSubclassWindow() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnKillFocus(CWnd* newFocus) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;

private:
    // true when the point moved the position.
    bool SetPositionFromPoint(CPoint point);
    void Notify(UINT code);
    void Draw(CDC& dc, bool immediate);
};
