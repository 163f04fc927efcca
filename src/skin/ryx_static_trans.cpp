/*
 * Holds a label's font, colours and optional background image, and applies them when the control
 * asks for its colours and when its background is erased. Each font setter reads the current font,
 * changes one field and rebuilds the font.
 */
#include "skin/ryx_static_trans.h"

#include "platform/ui/cdc.h"
#include "skin/blit.h"
#include "skin/library_font.h"
#include "skin/usage_mark.h"

CRyxStaticTrans::CRyxStaticTrans()
{
    korvi::skin::CreateLibraryFont(m_font, 16, FW_NORMAL, DEFAULT_CHARSET);
    korvi::skin::MarkLibraryUse("usingRyxStaticTrans");
}

void CRyxStaticTrans::RebuildFont(const LOGFONT& description)
{
    m_font.CreateFontIndirect(description);
    Invalidate();
}

void CRyxStaticTrans::SetFontHeight(int height)
{
    LOGFONT lf;
    m_font.GetLogFont(&lf);
    lf.lfHeight = height;
    RebuildFont(lf);
}

void CRyxStaticTrans::SetFontWeight(int weight)
{
    LOGFONT lf;
    m_font.GetLogFont(&lf);
    lf.lfWeight = weight;
    RebuildFont(lf);
}

void CRyxStaticTrans::SetUnderline()
{
    LOGFONT lf;
    m_font.GetLogFont(&lf);
    lf.lfUnderline = 1;
    RebuildFont(lf);
}

void CRyxStaticTrans::SetBackgroundBitmap(UINT id)
{
    m_bmpBackground.LoadBitmap(id);
    Invalidate();
}

void CRyxStaticTrans::RedrawParentArea()
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    CRect rect;
    GetRectInParent(&rect);
    // The area is shrunk by two pixels on each side and invalidated without erasing, so the parent
    // repaints what lies under the text.
    rect.DeflateRect(2, 2);
    parent->InvalidateRect(&rect, FALSE);
}

CBrush* CRyxStaticTrans::CtlColor(CDC* dc, UINT)
{
    // kTransparent selects the hollow brush and transparent text background, which lets the parent
    // show through; any other colour gets a solid brush and matching background colour.
    if (m_crBackground == kTransparent) {
        m_brush.CreateStockObject(NULL_BRUSH);
        dc->SetBkMode(TRANSPARENT);
    } else {
        m_brush.CreateSolidBrush(m_crBackground);
        dc->SetBkColor(m_crBackground);
    }
    dc->SetTextColor(m_crText);
    dc->SelectObject(&m_font);
    return &m_brush;
}

BOOL CRyxStaticTrans::OnEraseBkgnd(CDC* dc)
{
    // The image is drawn at its own size from the top-left corner with green keyed out, and
    // returning TRUE skips any further erase.
    if (!m_bmpBackground.IsNull()) {
        const CSize size = m_bmpBackground.GetSize();
        korvi::skin::TransparentBitmap(*dc, 0, 0, size.cx, size.cy, m_bmpBackground, 0, 0, size.cx, size.cy,
                                       RGB(0, 255, 0));
        return TRUE;
    }
    const BOOL erased = CStatic::OnEraseBkgnd(dc);
    // A solid colour is painted over whatever the base erase drew.
    if (m_crBackground != kTransparent) {
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(client, m_crBackground);
    }
    return erased;
}
