// Points, sizes and rectangles as the system's classes use them: right and bottom are exclusive.
#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

struct CPoint {
    int x = 0;
    int y = 0;
    CPoint() = default;
    CPoint(int x_, int y_) : x(x_), y(y_) {}
    explicit CPoint(const QPoint& p) : x(p.x()), y(p.y()) {}
    QPoint ToQt() const { return {x, y}; }
    bool operator==(const CPoint&) const = default;
};

struct CSize {
    int cx = 0;
    int cy = 0;
    CSize() = default;
    CSize(int w, int h) : cx(w), cy(h) {}
    bool operator==(const CSize&) const = default;
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    CRect() = default;
    // Takes edges, not a size: CRect(0, 0, 10, 5) is 10 wide and 5 high.
    CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    CRect(CPoint topLeft, CSize size)
        : left(topLeft.x), top(topLeft.y), right(topLeft.x + size.cx), bottom(topLeft.y + size.cy)
    {
    }
    // QRect's right() and bottom() are inclusive, so the exclusive edges are rebuilt from width
    // and height; QRect(0, 0, 10, 5) gives right 10 and bottom 5.
    explicit CRect(const QRect& r)
        : left(r.left()), top(r.top()), right(r.left() + r.width()), bottom(r.top() + r.height())
    {
    }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return {Width(), Height()}; }
    CPoint TopLeft() const { return {left, top}; }
    CPoint BottomRight() const { return {right, bottom}; }
    // A zero or negative width or height counts as empty.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Points on the right or bottom edge are outside the rectangle.
    bool PtInRect(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void OffsetRect(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Moves both edges inward on each axis: DeflateRect(2, 3) on (0, 0, 10, 10) gives (2, 3, 8,
    // 7). Negative amounts grow the rectangle, which is how InflateRect works.
    void DeflateRect(int dx, int dy)
    {
        left += dx;
        right -= dx;
        top += dy;
        bottom -= dy;
    }
    void InflateRect(int dx, int dy) { DeflateRect(-dx, -dy); }
    void SetRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    // Width and height carry over directly, so the Qt rectangle covers the same pixels.
    QRect ToQt() const { return QRect(left, top, Width(), Height()); }
    bool operator==(const CRect&) const = default;
};
