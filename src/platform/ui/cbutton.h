// CButton: push button, check box, radio button or owner-drawn button. The button's behaviour
// (pushed state following the mouse while held, the click on release inside, the automatic
// check of check boxes and radio groups, Space) is the framework's and runs for Qt input and
// sent messages alike; it depends on the button type in the style, which the program may change.
// Owner-drawn buttons are painted by DrawItem, the others with the desktop's button look.
#pragma once
#include "platform/ui/cwnd.h"
#include "platform/ui/owner_draw.h"

constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr UINT BM_SETSTATE = 0x00F3;
constexpr UINT BM_CLICK = 0x00F5;

constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_CHECKBOX = 0x2;
constexpr DWORD BS_AUTOCHECKBOX = 0x3;
constexpr DWORD BS_RADIOBUTTON = 0x4;
constexpr DWORD BS_GROUPBOX = 0x7;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
constexpr DWORD BS_OWNERDRAW = 0xB;
constexpr DWORD BS_TYPEMASK = 0xF;

constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
constexpr int BST_PUSHED = 4;
constexpr int BST_FOCUS = 8;

class CButton : public CWnd {
public:
    CButton();
    BOOL Create(const QString& caption, DWORD style, const CRect& rect, CWnd* parent, UINT id);

    int GetCheck() { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
    UINT GetState() { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
    void SetState(BOOL pushed) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(pushed)); }
    UINT GetButtonStyle() const { return style_ & BS_TYPEMASK; }

    virtual void DrawItem(LPDRAWITEMSTRUCT) {}

protected:
    QWidget* MakeWidget(QWidget* parent, DWORD style) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

private:
    void Press();
    void Release(CPoint point, bool clickIfInside);
    void AutoCheck();
    bool Inside(CPoint point) const;
    void PaintPlatformLook(CDC& dc);

    int checked_ = BST_UNCHECKED;
    bool pushed_ = false;
    bool held_ = false;  // the left button went down here and has not come up
    bool spaceHeld_ = false;
};
