// CRyxFileListVerticleScrollbar: the skinned vertical scroll bar beside a CConfigListCtrl (18
// pixels wide). Arrows (skin bitmaps 236 and 240) scroll a line, repeating after 250 ms every
// 50 ms while held; the thumb (238, stretched) drags; a click beside the thumb pages. The bar
// hides itself when every item fits.
#pragma once
#include "platform/ui/cstatic.h"
#include "platform/ui/gdi_objects.h"

class CMFCListCtrl;

class CRyxFileListVerticleScrollbar : public CStatic {
public:
    static constexpr UINT kUpArrow = 236;
    static constexpr UINT kThumb = 238;
    static constexpr UINT kTrackRow = 239;
    static constexpr UINT kDownArrow = 240;
    static constexpr UINT_PTR kRepeatTimer = 1;
    static constexpr UINT_PTR kDelayTimer = 2;
    static constexpr int kArrowHeight = 16;
    static constexpr int kLineStep = 21;

    CRyxFileListVerticleScrollbar();

    // Thumb size and place from the list's scroll state; shows or hides the bar; repaints.
    void Refresh();

    CMFCListCtrl* m_pList = nullptr;
    BYTE m_bUpPressed = 0;
    BYTE m_bDownPressed = 0;
    BYTE m_bDragging = 0;
    int m_nThumbTop = 16;
    int m_nThumbHeight = 50;
    CPoint m_ptDragStart;
    double m_dPixelsPerLine = 0;

protected:
    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override { OnLButtonDown(flags, point); }
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;

private:
    void LimitThumb(int height);
    void ScrollList(int pixels);
    bool OnUpArrow(CPoint point, int height) const
    {
        return point.x >= 0 && point.x < 19 && point.y >= 0 && point.y < kArrowHeight && height > 0;
    }
    bool OnDownArrow(CPoint point, int height) const
    {
        return point.x >= 0 && point.x < 19 && point.y >= height - kArrowHeight && point.y < height;
    }

    CBitmap m_bmpUp;
    CBitmap m_bmpDown;
    CBitmap m_bmpThumb;
    CBitmap m_bmpTrack;
};
