// Drawing contexts over QPainter. A CDC draws on a window during its paint (CPaintDC), on the
// window's retained surface outside paints (CClientDC), or on the bitmap selected into a memory
// context (CreateCompatibleDC). Failures of drawing calls are not reported, as on the system.
// CDC knows no window: the two contexts bound to a window are built by the window's paint code
// (cwnd_paint.cpp), so the dependency runs one way, from the window to its contexts.
#pragma once
#include "platform/ui/gdi_objects.h"

#include <QPainter>
#include <QRegion>
#include <memory>

class CWnd;

constexpr DWORD SRCCOPY = 0x00CC0020;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr UINT DT_END_ELLIPSIS = 0x8000;

class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // A memory context: draws on whatever bitmap is selected into it.
    BOOL CreateCompatibleDC(CDC* reference);
    BOOL DeleteDC();

    CBitmap* SelectObject(CBitmap* bitmap);
    CFont* SelectObject(CFont* font);
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);

    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop = SRCCOPY);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, int sw, int sh,
                    DWORD rop = SRCCOPY);
    // Copies the source rectangle, scaled, leaving the pixels of the key colour out.
    BOOL TransparentBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, int sw, int sh,
                        UINT keyColor);
    // Draws a bitmap directly, without selecting it into a memory context first.
    void DrawBitmap(int x, int y, const CBitmap& bitmap);

    void FillRect(const CRect& rect, const CBrush* brush);
    void FillSolidRect(const CRect& rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FrameRect(const CRect& rect, const CBrush* brush);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Ellipse(int left, int top, int right, int bottom);
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    BOOL Polyline(const CPoint* points, int count);
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y) const;

    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return textColor_; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return bkColor_; }
    int SetBkMode(int mode);
    int GetBkMode() const { return bkMode_; }
    CFont* GetCurrentFont() const { return font_; }
    BOOL TextOut(int x, int y, const QString& text);
    int DrawText(const QString& text, CRect* rect, UINT format);
    CSize GetTextExtent(const QString& text) const;

    int GetClipBox(CRect* rect) const;
    BOOL IsPrinting() const { return FALSE; }

    // The painter the context draws with; null when it has nothing to draw on.
    QPainter* Painter() { return P(); }
    // Moves the logical origin: drawing at (x, y) lands at (x, y) - origin on the device.
    void SetViewportOrg(int x, int y);
    // The pixels of the selected bitmap, for a context used as a copy source.
    const QImage* SourceImage() const;

protected:
    bool Begin(QPaintDevice* device, const QRect& clipBox);
    void End();
    // Records where a drawing call landed (the client context shows only those pixels).
    virtual void Touched(const QRect&) {}

private:
    QPainter* P();
    void ApplyPen();
    void ApplyBrush();

    std::unique_ptr<QPainter> painter_;
    bool memory_ = false;
    CBitmap* bitmap_ = nullptr;
    CFont* font_ = nullptr;
    CPen* pen_ = nullptr;
    CBrush* brush_ = nullptr;
    COLORREF textColor_ = RGB(0, 0, 0);
    COLORREF bkColor_ = RGB(255, 255, 255);
    int bkMode_ = OPAQUE;
    QPoint position_;
    QPoint origin_;
    QRect clipBox_;
};

// Valid inside the window's WM_PAINT handling; outside it draws nothing.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
};

// Draws on the client area outside a paint: the pixels stay on the window until it repaints.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

protected:
    void Touched(const QRect& rect) override { drawn_ += rect; }

private:
    CWnd* wnd_;
    QRegion drawn_;
};
