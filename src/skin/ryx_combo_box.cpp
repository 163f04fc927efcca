/*
 * Supplies the colours, brush and font that a combo box and its drop-down list use when they ask
 * for control colours. It also paints the current selection's text itself, in grey, without
 * clearing the background first.
 */
#include "skin/ryx_combo_box.h"

#include "platform/ui/cdc.h"
#include "skin/library_font.h"

CRYXComboBox::CRYXComboBox()
{
    paintsItself_ = true;
    m_brush.CreateSolidBrush(RGB(0x30, 0x30, 0x30));
    m_nullBrush.CreateStockObject(NULL_BRUSH);
    korvi::skin::CreateLibraryFont(m_font, 14, FW_NORMAL, HANGEUL_CHARSET);
}

CBrush* CRYXComboBox::OnCtlColor(CDC* dc, CWnd*, UINT ctlColor)
{
    // CTLCOLOR_LISTBOX is the drop-down list; every other part takes the box's own colours.
    if (ctlColor == CTLCOLOR_LISTBOX) {
        dc->SetTextColor(m_crListText);
        dc->SetBkColor(m_crListBackground);
    } else {
        dc->SetTextColor(m_crText);
        dc->SetBkColor(m_crBackground);
    }
    dc->SelectObject(&m_font);
    return &m_brush;
}

CBrush* CRYXComboBox::CtlColor(CDC* dc, UINT)
{
    dc->SelectObject(&m_font);
    dc->SetTextColor(m_crText);
    dc->SetBkColor(m_crBackground);
    // Returning the null brush means nothing is filled behind the text.
    return &m_nullBrush;
}

void CRYXComboBox::OnPaint()
{
    CPaintDC dc(this);
    const int selection = GetCurSel();
    // With no selection nothing is drawn, and because erasing is suppressed the old pixels stay.
    if (selection < 0)
        return;
    QString text;
    GetLBText(selection, text);
    CRect rect;
    GetClientRect(&rect);
    rect.left += 3;
    rect.top += 1;
    // The right 15 pixels are left out of the text rectangle.
    rect.right -= 15;
    rect.bottom -= 2;
    dc.SetBkMode(TRANSPARENT);
    CFont* previous = dc.SelectObject(&m_font);
    dc.SetTextColor(IsWindowEnabled() ? RGB(0xAB, 0xAB, 0xAB) : RGB(0x6D, 0x6D, 0x6D));
    dc.DrawText(text, &rect, DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(previous);
}
