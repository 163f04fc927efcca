// CRyxSkinButton: an owner-drawn push button, check box or radio button drawn from five skin
// bitmaps (normal, pressed, disabled, hovered, focused) with a bold caption and a tooltip.
// Check boxes and radio buttons keep their own check state; a checked radio button posts 1280
// to the other members of its dialog group, which then clear theirs. A double click acts as two
// clicks; a press dragged off the button and released outside is no click.
#pragma once
#include "platform/ui/cbutton.h"
#include "platform/ui/ctooltipctrl.h"
#include "platform/ui/gdi_objects.h"

// Posted to the other buttons of a radio group when one is checked.
constexpr UINT UM_RADIO_UNCHECK = WM_USER + 256;

class CRyxSkinButton : public CButton {
public:
    enum Kind { kPush = 0, kCheckBox = 2, kRadio = 4 };

    CRyxSkinButton();
    ~CRyxSkinButton() override;

    // Ids of skin bitmaps; disabled 0 takes the normal image, focused 0 leaves none.
    void SetBitmaps(UINT normal, UINT pressed, UINT hovered, UINT disabled = 0, UINT focused = 0);
    void SetTooltipText(const QString& text);
    const CToolTipCtrl& ToolTip() const { return m_ToolTip; }

    void DrawItem(LPDRAWITEMSTRUCT item) override;

    UINT m_nTextFormat = 0x0001;  // DT_CENTER
    BYTE m_bChecked = 0;
    int m_nKind = kPush;
    BYTE m_bHover = 0;
    BYTE m_bHeld = 0;
    CToolTipCtrl m_ToolTip;
    CBitmap m_bmpNormal;
    CBitmap m_bmpPressed;
    CBitmap m_bmpDisabled;
    CBitmap m_bmpHover;
    CBitmap m_bmpFocus;
    COLORREF m_crText = RGB(171, 171, 171);
    CFont m_font;

protected:
    // For the repeating button: its own usage value instead of this one's.
    explicit CRyxSkinButton(const char* usageValue);

    void PreSubclassWindow() override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKillFocus(CWnd* newFocus) override;

    LRESULT OnGetCheck(WPARAM, LPARAM);
    LRESULT OnSetCheck(WPARAM check, LPARAM);
    LRESULT OnRadioUncheck(WPARAM, LPARAM);

    void RelayToToolTip(UINT message, UINT flags, CPoint point);
    void DeleteBitmaps();
    // The check box toggles, the radio button checks itself.
    void CheckByUser();
    bool CursorOverButton(CPoint clientPoint) const;
    void CancelHoverTracking();
};
