// CRYXComboBox: the settings pages' drop-down list in the dark colours. It paints only the text
// of the selection (the page's background shows around it) and colours its drop-down list.
#pragma once
#include "platform/ui/ccombobox.h"
#include "platform/ui/gdi_objects.h"

class CRYXComboBox : public CComboBox {
public:
    CRYXComboBox();

    CBrush m_brush;
    COLORREF m_crText = RGB(0xAB, 0xAB, 0xAB);
    COLORREF m_crListText = RGB(0xAB, 0xAB, 0xAB);
    COLORREF m_crBackground = RGB(0x30, 0x30, 0x30);
    COLORREF m_crListBackground = RGB(0x30, 0x30, 0x30);
    CFont m_font;

protected:
    CBrush* OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor) override;
    CBrush* CtlColor(CDC* dc, UINT ctlColor) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

private:
    CBrush m_nullBrush;
};
