// CRYXComboBoxModel: the main window's bitmap-faced model box (92 x 28). The face shows bitmap
// 480 while the list is open, 479 while the mouse hovers, 465 otherwise, with the selection's
// text; the open list's items are owner-drawn on the tiled bitmap 481, the selected one in the
// highlight colour.
#pragma once
#include "platform/ui/ccombobox.h"
#include "platform/ui/gdi_objects.h"

class CRYXComboBoxModel : public CComboBox {
public:
    static constexpr UINT kFaceNormal = 465;
    static constexpr UINT kFaceHovered = 479;
    static constexpr UINT kFaceDropped = 480;
    static constexpr UINT kItemBackground = 481;
    static constexpr COLORREF kSelectedItem = RGB(0xc2, 0x36, 0x0f);  // the skin's deep accent

    CRYXComboBoxModel();

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;

    CBitmap m_bmpNormal;
    CBitmap m_bmpDropped;
    CBitmap m_bmpHover;
    CBitmap m_bmpItem;
    CBrush m_brush;
    COLORREF m_crText = RGB(0xAB, 0xAB, 0xAB);
    COLORREF m_crBackground = RGB(0x30, 0x30, 0x30);
    CFont m_font;
    BYTE m_bTracking = 0;
    BYTE m_bHover = 0;
    BYTE m_bDropped = 0;

protected:
    void PreSubclassWindow() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnMouseHover(UINT flags, CPoint point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void DrawFace(CDC& dc);
};
