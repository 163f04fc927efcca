// CRyxStaticTrans: a text label with its own font over a transparent background (colour -1:
// the parent shows through), a solid colour, or a background bitmap (green RGB(0, 255, 0) is
// transparent in it). After its text changes, RedrawParentArea lets the parent redraw the area
// under it.
#pragma once
#include "platform/ui/cstatic.h"
#include "platform/ui/gdi_objects.h"

class CRyxStaticTrans : public CStatic {
public:
    static constexpr COLORREF kTransparent = 0xFFFFFFFF;

    CRyxStaticTrans();

    void SetFontHeight(int height);
    void SetFontWeight(int weight);
    void SetUnderline();
    void SetBackgroundBitmap(UINT id);
    void RedrawParentArea();

    COLORREF m_crText = RGB(0xAB, 0xAB, 0xAB);
    COLORREF m_crBackground = kTransparent;
    CBrush m_brush;
    CFont m_font;
    CBitmap m_bmpBackground;

protected:
    CBrush* CtlColor(CDC* dc, UINT ctlColor) override;
    BOOL OnEraseBkgnd(CDC* dc) override;

private:
    void RebuildFont(const LOGFONT& description);
};
