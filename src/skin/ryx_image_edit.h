// CRyxImageEdit: an edit box in the dark colours (text 0xABABAB on 0x303030) or on a tiled
// background bitmap, with its own font.
#pragma once
#include "platform/ui/cedit.h"
#include "platform/ui/gdi_objects.h"

class CRyxImageEdit : public CEdit {
public:
    CRyxImageEdit();

    void SetBackgroundBitmap(UINT id);

    COLORREF m_crText = RGB(0xAB, 0xAB, 0xAB);
    COLORREF m_crBackground = RGB(0x30, 0x30, 0x30);
    CBrush m_brush;
    CBitmap m_bmpBackground;
    CFont m_font;

protected:
    CBrush* CtlColor(CDC* dc, UINT ctlColor) override;
};
