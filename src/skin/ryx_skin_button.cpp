/*
 * Draws a button as a push button, check box or radio button from skin bitmaps and its own font,
 * and keeps the check state itself rather than leaving it to the button control. The kind is read
 * from the style before the control is switched to owner drawing. BM_GETCHECK and BM_SETCHECK are
 * answered from m_bChecked, and checking a radio posts UM_RADIO_UNCHECK to the rest of its group.
 * Hover is tracked through leave notifications and a held press through capture. DrawItem chooses
 * the image by state in this order: disabled, then pressed or checked, then hover, then focus.
 */
#include "skin/ryx_skin_button.h"

#include "platform/ui/cdc.h"
#include "platform/ui/system_metrics.h"
#include "skin/blit.h"
#include "skin/library_font.h"
#include "skin/skin_log.h"
#include "skin/usage_mark.h"

CRyxSkinButton::CRyxSkinButton() : CRyxSkinButton("usingRyxButton") {}

// The check messages are mapped here, so BM_GETCHECK and BM_SETCHECK never reach the base
// control's own check state.
CRyxSkinButton::CRyxSkinButton(const char* usageValue)
{
    korvi::skin::CreateLibraryFont(m_font, 17, FW_BOLD, HANGEUL_CHARSET);
    MapMessage(BM_GETCHECK, &CRyxSkinButton::OnGetCheck);
    MapMessage(BM_SETCHECK, &CRyxSkinButton::OnSetCheck);
    MapMessage(UM_RADIO_UNCHECK, &CRyxSkinButton::OnRadioUncheck);
    korvi::skin::MarkLibraryUse(usageValue);
}

CRyxSkinButton::~CRyxSkinButton() { DeleteBitmaps(); }

void CRyxSkinButton::PreSubclassWindow()
{
    // The kind has to be read before ModifyStyle, because ORing in BS_OWNERDRAW sets the low type
    // bits. A style of 3 (auto check box) gives a check box; one with the bits of 9 (auto radio)
    // gives a radio.
    const DWORD style = GetStyle();
    if ((style & 3) == 3)
        m_nKind = kCheckBox;
    else if ((style & 9) == 9)
        m_nKind = kRadio;
    else
        m_nKind = kPush;
    ModifyStyle(0, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

void CRyxSkinButton::DeleteBitmaps()
{
    m_bmpNormal.DeleteObject();
    m_bmpPressed.DeleteObject();
    m_bmpDisabled.DeleteObject();
    m_bmpHover.DeleteObject();
    m_bmpFocus.DeleteObject();
}

void CRyxSkinButton::SetBitmaps(UINT normal, UINT pressed, UINT hovered, UINT disabled, UINT focused)
{
    DeleteBitmaps();
    // Only a missing normal image is logged. Other missing images stay empty, and DrawItem then
    // falls back to the button face colour, or to the normal image for hover and focus.
    if (!m_bmpNormal.LoadBitmap(normal))
        qCWarning(lcSkin) << "no skin bitmap" << normal << "for a button face";
    m_bmpPressed.LoadBitmap(pressed);
    m_bmpHover.LoadBitmap(hovered);
    m_bmpDisabled.LoadBitmap(disabled ? disabled : normal);
    if (focused)
        m_bmpFocus.LoadBitmap(focused);
    Invalidate();
}

void CRyxSkinButton::SetTooltipText(const QString& text)
{
    // The first call creates and sets up the tip; each later call only replaces its text.
    if (!m_ToolTip.IsWindow()) {
        // The tip speaks the skin: dark, in the accent colour, in the library's font, and it
        // shows on hover even before the window has been clicked.
        m_ToolTip.Create(this, TTS_ALWAYSTIP);
        m_ToolTip.SetTipBkColor(korvi::skin::kTipBackground);
        m_ToolTip.SetTipTextColor(korvi::skin::kTipText);
        m_ToolTip.SetTipFont(korvi::skin::TipFont());
        m_ToolTip.AddTool(this, text);
        m_ToolTip.SendMessage(TTM_ACTIVATE, TRUE);
        return;
    }
    m_ToolTip.UpdateTipText(text, this);
}

void CRyxSkinButton::RelayToToolTip(UINT message, UINT flags, CPoint point)
{
    // Mouse messages that arrive before a tooltip has been set are dropped.
    if (!m_ToolTip.IsWindow())
        return;
    MSG msg{this, message, flags, MAKELPARAM(point.x, point.y)};
    m_ToolTip.RelayEvent(&msg);
}

bool CRyxSkinButton::CursorOverButton(CPoint clientPoint) const
{
    CPoint screen = clientPoint;
    // The window rectangle is in screen coordinates and includes any non-client area, so the
    // client point is converted before the test.
    ClientToScreen(&screen);
    CRect window;
    GetWindowRect(&window);
    return window.PtInRect(screen);
}

void CRyxSkinButton::CheckByUser()
{
    if (m_nKind == kCheckBox)
        SendMessage(BM_SETCHECK, m_bChecked ? 0 : 1);
    else if (m_nKind == kRadio)
        SendMessage(BM_SETCHECK, 1);
}

void CRyxSkinButton::CancelHoverTracking()
{
    // m_bHover is cleared only when the cancel request succeeds.
    if (!m_bHover)
        return;
    TRACKMOUSEEVENT cancel;
    cancel.dwFlags = TME_CANCEL | TME_LEAVE;
    cancel.hwndTrack = this;
    if (TrackMouseEvent(&cancel))
        m_bHover = 0;
}

void CRyxSkinButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    CDC* dc = item->hDC;
    // While the button is held, a paint whose pushed state disagrees with the cursor only changes
    // that state and returns. SetState repaints, and that second paint draws the face.
    if (m_bHeld && GetCapture() == this) {
        // The pushed look follows the cursor while the button is held; the state change repaints.
        CPoint cursor;
        GetCursorPos(&cursor);
        CRect window;
        GetWindowRect(&window);
        const bool over = window.PtInRect(cursor);
        const bool pushed = GetState() & BST_PUSHED;
        if (over && !pushed) {
            SetState(TRUE);
            return;
        }
        if (!over && pushed) {
            SetState(FALSE);
            return;
        }
    }
    const QString caption = GetWindowText();
    CRect rect = item->rcItem;
    CRect text = rect;
    text.left += 2;
    text.right -= 2;
    dc->SetBkMode(TRANSPARENT);
    CFont* previousFont = dc->SelectObject(&m_font);
    const int width = rect.Width();
    const int height = rect.Height();

    // Disabled captions are embossed. The highlight colour is drawn first, then the grey caption
    // one pixel up and to the left: for an unchecked button the highlight sits at the text
    // rectangle and the grey at (-1,-1).
    if (item->itemState & ODS_DISABLED) {
        if (!m_bmpDisabled.IsNull()) {
            korvi::skin::BlitBitmap(*dc, rect.left, rect.top, width, height, m_bmpDisabled);
            // Most skins name the normal image for the disabled state too; dim it, so that a
            // button that does nothing does not look as if it would.
            if (m_bmpDisabled.ResourceId() != 0 && m_bmpDisabled.ResourceId() == m_bmpNormal.ResourceId())
                korvi::skin::DimRect(*dc, rect);
        } else
            dc->FillSolidRect(rect, GetSysColor(COLOR_BTNFACE));
        if (m_bChecked)
            text.OffsetRect(1, 1);
        dc->SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
        dc->DrawText(caption, &text, m_nTextFormat | DT_VCENTER | DT_SINGLELINE);
        text.OffsetRect(-1, -1);
        dc->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    } else if ((item->itemState & ODS_SELECTED) || m_bChecked) {
        if (!m_bmpPressed.IsNull())
            korvi::skin::BlitBitmap(*dc, rect.left, rect.top, width, height, m_bmpPressed);
        else
            dc->FillSolidRect(rect, GetSysColor(COLOR_BTNFACE));
        text.OffsetRect(1, 1);
        dc->SetTextColor(m_crText);
    } else {
        CBitmap* image = &m_bmpNormal;
        if (m_bHover && !m_bmpHover.IsNull())
            image = &m_bmpHover;
        else if ((item->itemState & ODS_FOCUS) && !m_bmpFocus.IsNull())
            image = &m_bmpFocus;
        if (!image->IsNull())
            korvi::skin::BlitBitmap(*dc, rect.left, rect.top, width, height, *image);
        else
            dc->FillSolidRect(rect, GetSysColor(COLOR_BTNFACE));
        dc->SetTextColor(m_crText);
    }
    dc->DrawText(caption, &text, m_nTextFormat | DT_VCENTER | DT_SINGLELINE);
    dc->SelectObject(previousFont);
}

void CRyxSkinButton::OnMouseMove(UINT flags, CPoint point)
{
    RelayToToolTip(WM_MOUSEMOVE, flags, point);
    // During a held press, the pushed look follows whether the client point is inside the button.
    if (m_bHeld && GetCapture() == this) {
        CRect client;
        GetClientRect(&client);
        const bool over = client.PtInRect(point);
        if (over != ((GetState() & BST_PUSHED) != 0))
            SetState(over);
    } else if (!m_bHover) {
        TRACKMOUSEEVENT track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = this;
        // m_bHover is set only when leave tracking starts, so tracking is requested once per entry
        // and OnMouseLeave ends it.
        if (TrackMouseEvent(&track)) {
            m_bHover = 1;
            Invalidate(FALSE);
        }
    }
    CButton::OnMouseMove(flags, point);
}

void CRyxSkinButton::OnMouseLeave()
{
    m_bHover = 0;
    Invalidate(FALSE);
    CButton::OnMouseLeave();
}

void CRyxSkinButton::OnLButtonDown(UINT flags, CPoint point)
{
    RelayToToolTip(WM_LBUTTONDOWN, flags, point);
    // Hover tracking ends at the press, so the held state takes over the face. m_bHeld is set only
    // after the base class has handled the press.
    CancelHoverTracking();
    CButton::OnLButtonDown(flags, point);
    m_bHeld = 1;
}

void CRyxSkinButton::OnLButtonUp(UINT flags, CPoint point)
{
    // The check state changes before the base class finishes the release, and only when the
    // release lands over the button. A press dragged off and released outside changes nothing.
    if (CursorOverButton(point))
        CheckByUser();
    RelayToToolTip(WM_LBUTTONUP, flags, point);
    m_bHeld = 0;
    CButton::OnLButtonUp(flags, point);
}

void CRyxSkinButton::OnLButtonDblClk(UINT flags, CPoint point)
{
    // The second click of a double click is handled as another press, and the base double-click
    // handling is skipped.
    SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
}

void CRyxSkinButton::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Space toggles a check box or checks a radio at key down, before the base class handles the
    // key.
    if (key == VK_SPACE)
        CheckByUser();
    CButton::OnKeyDown(key, repeat, flags);
}

void CRyxSkinButton::OnKillFocus(CWnd* newFocus)
{
    // Losing the focus mid-press gives up the capture and clears m_bHeld, so DrawItem stops
    // following the cursor.
    if (GetCapture() == this) {
        ReleaseCapture();
        m_bHeld = 0;
    }
    CButton::OnKillFocus(newFocus);
}

LRESULT CRyxSkinButton::OnGetCheck(WPARAM, LPARAM) { return m_bChecked; }

LRESULT CRyxSkinButton::OnSetCheck(WPARAM check, LPARAM)
{
    // A push button never holds a check, whatever value is sent.
    m_bChecked = (m_nKind != kPush && check != 0) ? 1 : 0;
    if (m_nKind == kRadio && m_bChecked) {
        if (CWnd* parent = GetParent()) {
            // The walk skips hidden and disabled radios: checking one of those (a page setting
            // its hidden rows) never comes back to it, so it ends where it began as well.
            CWnd* first = parent->GetNextDlgGroupItem(this);
            // The walk stops on coming back to this button, or on wrapping round to the first item
            // it found. Because the unchecks are posted, the other radios clear their state after
            // this call returns.
            for (CWnd* other = first; other && other != this;) {
                other->PostMessage(UM_RADIO_UNCHECK);
                other = parent->GetNextDlgGroupItem(other);
                if (other == first)
                    break;
            }
        }
    }
    Invalidate(FALSE);
    return 0;
}

LRESULT CRyxSkinButton::OnRadioUncheck(WPARAM, LPARAM)
{
    // Repaints only when the state actually changes.
    if (m_bChecked) {
        m_bChecked = 0;
        Invalidate(FALSE);
    }
    return 0;
}
