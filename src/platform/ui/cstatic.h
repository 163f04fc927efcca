// CStatic: a text (or bitmap, or black rectangle) label. It paints itself: the background with
// the brush its colour request answers (none: the parent shows through), then the text in the
// colours and font the request set. With SS_NOTIFY a click is reported as STN_CLICKED.
#pragma once
#include "platform/ui/cwnd.h"

class CBitmap;

constexpr DWORD SS_LEFT = 0x0;
constexpr DWORD SS_CENTER = 0x1;
constexpr DWORD SS_RIGHT = 0x2;
constexpr DWORD SS_BLACKRECT = 0x4;
constexpr DWORD SS_BITMAP = 0xE;
constexpr DWORD SS_TYPEMASK = 0x1F;
constexpr DWORD SS_NOTIFY = 0x100;
constexpr DWORD SS_CENTERIMAGE = 0x200;

class CStatic : public CWnd {
public:
    CStatic();
    BOOL Create(const QString& text, DWORD style, const CRect& rect, CWnd* parent, UINT id = 0xFFFF);
    // Shows the bitmap (SS_BITMAP) at the top left; the caller keeps it alive.
    void SetBitmap(const CBitmap* bitmap);

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    // A static has no background of its own to erase.
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

private:
    const CBitmap* bitmap_ = nullptr;
};
