/*
 * Draws and toggles a check box inside a list cell. The first character of the cell's text is its
 * value, and the rest is an optional caption. Draw records the glyph's rectangle as the button
 * rectangle, and OnLButtonDown toggles the value only when that rectangle lies wholly inside the
 * list. The list then copies the new text into its item.
 */
#include "skin/cell_check_box.h"

#include "platform/ui/cdc.h"
#include "platform/ui/owner_draw.h"
#include "platform/ui/system_metrics.h"
#include "skin/blit.h"

namespace {

CBitmap& Glyphs()
{
    // Loaded on the first call and kept afterwards. Every check cell draws from this one bitmap.
    static CBitmap glyphs;  // shared by every check cell; loaded once
    if (glyphs.IsNull())
        glyphs.LoadBitmap(CCellCheckBox::kGlyphBitmap);
    return glyphs;
}

}  // namespace

// Centred by default; SetStyle can change that.
CCellCheckBox::CCellCheckBox() { m_dwStyle = CELL_CENTER; }

void CCellCheckBox::Initialize(CWnd* list, BOOL* enabled, const QString& text)
{
    CCellCtrl::Initialize(list, enabled, text);
    // Ensures the value character is present. For example, an empty text becomes "0" (unchecked),
    // and "abc" becomes "0abc" with caption "abc". A text starting with '1' is taken as checked.
    if (!m_strText.startsWith(QLatin1Char('0')) && !m_strText.startsWith(QLatin1Char('1')))
        m_strText.prepend(QLatin1Char('0'));
}

void CCellCheckBox::Draw(CDC* dc, const CRect& rect, UINT itemState)
{
    m_rect = rect;
    const bool enabled = Enabled();
    dc->FillSolidRect(rect, enabled ? RGB(0x21, 0x21, 0x21) : GetSysColor(COLOR_BTNFACE));
    if (!enabled)
        dc->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    else
        dc->SetTextColor(
            GetSysColor((itemState & (ODS_SELECTED | ODS_FOCUS)) ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));

    const QString caption = m_strText.mid(1);
    CFont* previous = dc->SelectObject(m_pFont);
    // The 3 is the gap between the glyph and the caption. It is left out when there is no caption.
    const int captionWidth = caption.isEmpty() ? 0 : 3 + dc->GetTextExtent(caption).cx;
    int x = rect.left;
    if (m_dwStyle & CELL_CENTER)
        x = rect.left + (rect.Width() - kGlyphWidth - captionWidth) / 2;
    else if (m_dwStyle & CELL_RIGHT)
        x = rect.right - kGlyphWidth - captionWidth;
    const int y = rect.top + 3;
    // Picks one of four images: +1 when checked, +2 when disabled. Checked and disabled gives
    // image 3, read from x 3 * 18 = 54.
    const int image = (IsChecked() ? 1 : 0) + (enabled ? 0 : 2);
    korvi::skin::TransparentBitmap(*dc, x, y, kGlyphWidth, kGlyphHeight, Glyphs(), image * kGlyphWidth, 0, kGlyphWidth,
                                   kGlyphHeight, RGB(255, 0, 255));
    // The clickable part is one pixel wider and two pixels taller than the glyph on each side.
    m_rectButton = CRect(x - 1, y - 2, x + kGlyphWidth + 1, y + kGlyphHeight + 2);
    if (!caption.isEmpty()) {
        CRect text(x + kGlyphWidth + 3, rect.top, rect.right, rect.bottom);
        dc->SetBkMode(TRANSPARENT);
        dc->DrawText(caption, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    dc->SelectObject(previous);
}

BOOL CCellCheckBox::OnLButtonDown(UINT flags, CPoint point)
{
    // The base sets the pressed state first, whatever follows.
    CCellButton::OnLButtonDown(flags, point);
    if (!m_rectButton.PtInRect(point) || !Enabled() || !m_pList)
        return TRUE;
    // A glyph cut off at the list's edge does not toggle.
    CRect client;
    m_pList->GetClientRect(&client);
    // The inflation by 1 lets the button's one-pixel margin reach the list's edge and still count
    // as inside.
    client.InflateRect(1, 1);
    const bool inside = m_rectButton.left >= client.left && m_rectButton.top >= client.top &&
                        m_rectButton.right <= client.right && m_rectButton.bottom <= client.bottom;
    if (inside)
        m_strText[0] = IsChecked() ? QLatin1Char('0') : QLatin1Char('1');
    return TRUE;
}
