/*
 * Answers the edit's colour requests with its text colour, background colour and font. It returns
 * a solid brush, or a pattern brush over a loaded bitmap once SetBackgroundBitmap succeeds.
 */
#include "skin/ryx_image_edit.h"

#include "platform/ui/cdc.h"
#include "skin/library_font.h"

CRyxImageEdit::CRyxImageEdit()
{
    m_brush.CreateSolidBrush(m_crBackground);
    korvi::skin::CreateLibraryFont(m_font, 14, FW_NORMAL, DEFAULT_CHARSET);
}

void CRyxImageEdit::SetBackgroundBitmap(UINT id)
{
    // If the load fails, the previous brush stays in use.
    if (m_bmpBackground.LoadBitmap(id))
        m_brush.CreatePatternBrush(&m_bmpBackground);
    Invalidate();
}

CBrush* CRyxImageEdit::CtlColor(CDC* dc, UINT)
{
    dc->SetBkColor(m_crBackground);
    dc->SetTextColor(m_crText);
    dc->SelectObject(&m_font);
    return &m_brush;
}
