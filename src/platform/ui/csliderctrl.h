// CSliderCtrl over QSlider: the trackbar. Range, position, line and page size live in the
// QSlider; the user's moves reach the parent as WM_HSCROLL (WM_VSCROLL when vertical) with the
// trackbar code in the low word, the position in the high word and the control in lParam.
#pragma once
#include "platform/ui/cwnd.h"

constexpr DWORD TBS_HORZ = 0x0000;
constexpr DWORD TBS_VERT = 0x0002;

constexpr UINT TBM_GETPOS = WM_USER;
constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
constexpr UINT TBM_SETPOS = WM_USER + 5;
constexpr UINT TBM_SETRANGE = WM_USER + 6;
constexpr UINT TBM_SETRANGEMIN = WM_USER + 7;
constexpr UINT TBM_SETRANGEMAX = WM_USER + 8;
constexpr UINT TBM_SETPAGESIZE = WM_USER + 21;
constexpr UINT TBM_GETPAGESIZE = WM_USER + 22;
constexpr UINT TBM_SETLINESIZE = WM_USER + 23;
constexpr UINT TBM_GETLINESIZE = WM_USER + 24;

constexpr UINT TB_LINEUP = 0;
constexpr UINT TB_LINEDOWN = 1;
constexpr UINT TB_PAGEUP = 2;
constexpr UINT TB_PAGEDOWN = 3;
constexpr UINT TB_THUMBPOSITION = 4;
constexpr UINT TB_THUMBTRACK = 5;
constexpr UINT TB_TOP = 6;
constexpr UINT TB_BOTTOM = 7;
constexpr UINT TB_ENDSCROLL = 8;

class CSliderCtrl : public CWnd {
public:
    CSliderCtrl();
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

    int GetPos() { return static_cast<int>(SendMessage(TBM_GETPOS)); }
    void SetPos(int pos) { SendMessage(TBM_SETPOS, TRUE, pos); }
    int GetRangeMin() { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
    int GetRangeMax() { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
    void GetRange(int& min, int& max)
    {
        min = GetRangeMin();
        max = GetRangeMax();
    }
    // Two messages, so that ranges beyond 16 bits (milliseconds of a recording) survive.
    void SetRange(int min, int max, BOOL redraw = FALSE)
    {
        SendMessage(TBM_SETRANGEMIN, FALSE, min);
        SendMessage(TBM_SETRANGEMAX, redraw, max);
    }
    void SetRangeMin(int min, BOOL redraw = FALSE) { SendMessage(TBM_SETRANGEMIN, redraw, min); }
    void SetRangeMax(int max, BOOL redraw = FALSE) { SendMessage(TBM_SETRANGEMAX, redraw, max); }
    int GetLineSize() { return static_cast<int>(SendMessage(TBM_GETLINESIZE)); }
    int SetLineSize(int size) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, size)); }
    int GetPageSize() { return static_cast<int>(SendMessage(TBM_GETPAGESIZE)); }
    int SetPageSize(int size) { return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, size)); }

    // Reports a move to the parent, as the trackbar does.
    void NotifyScroll(UINT code, int pos);
    // Called by the widget for the user's moves.
    void SliderAction(int action);
    void SliderReleased();

protected:
    QWidget* MakeWidget(QWidget* parent, DWORD style) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int lastPos_ = 0;
};
