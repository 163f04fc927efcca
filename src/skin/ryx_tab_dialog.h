// CRyxTabDialog: the borderless child dialog (template 258) that hosts the pages of the settings
// window, lines up their buttons (children of the owner, in the owner's coordinates) and shows
// the page whose button the owner reports with a command of notification code 0. The pages and
// buttons belong to the owner; the host keeps pointers. It erases nothing and paints its
// children on the hollow brush.
#pragma once
#include "platform/ui/cbutton.h"
#include "platform/ui/cdialog.h"
#include "platform/ui/gdi_objects.h"

#include <map>

class CRyxTabDialog : public CDialog {
public:
    static constexpr UINT IDD = 258;
    static constexpr int kMaxPages = 10;

    explicit CRyxTabDialog(CWnd* owner);

    BOOL Create() { return CDialog::Create(IDD, owner_); }
    // Returns 1, or 0 once the host holds kMaxPages pages (it keeps room for ten buttons).
    BOOL AddPage(CDialog* page, CButton* button);
    void LayoutButtons();
    void ShowPages();
    void HideAllPages();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int m_nPageCount = 0;
    int m_nFirstButtonX = 2;
    int m_nButtonY = 48;
    int m_nButtonOffset[kMaxPages] = {0, 67, 133, 199, 265, 331, 399, 0, 0, 0};

protected:
    CBrush* OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor) override;
    BOOL OnEraseBkgnd(CDC*) override { return FALSE; }
    LRESULT OnNcHitTest(CPoint screenPoint) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    LRESULT OnNcLButtonDown(WPARAM hitTest, LPARAM screenPoint);

    std::map<int, CDialog*> m_pages;
    std::map<int, CButton*> m_buttons;
    CBrush m_brush;

private:
    CWnd* owner_;
};
