// Copying a skin bitmap onto a drawing context through a memory context, as the library's
// painting does. Selecting a bitmap as a copy source costs nothing: no pixels are copied.
#pragma once
#include "platform/ui/cdc.h"

namespace korvi::skin {

// Unscaled, from the bitmap's top-left corner, clipped to (width, height). Nothing for an empty
// bitmap.
inline void BlitBitmap(CDC& dc, int x, int y, int width, int height, CBitmap& bitmap)
{
    if (bitmap.IsNull())
        return;
    CDC source;
    source.CreateCompatibleDC(&dc);
    CBitmap* previous = source.SelectObject(&bitmap);
    const CSize size = bitmap.GetSize();
    dc.BitBlt(x, y, std::min(width, size.cx), std::min(height, size.cy), &source, 0, 0, SRCCOPY);
    source.SelectObject(previous);
}

// Veils a rectangle in the skin's dark background colour: the look of a disabled control.
inline void DimRect(CDC& dc, const CRect& rect)
{
    if (QPainter* painter = dc.Painter())
        painter->fillRect(rect.ToQt(), QColor(18, 19, 21, 150));
}

inline void StretchBitmap(CDC& dc, int x, int y, int width, int height, CBitmap& bitmap, int sx, int sy, int sw, int sh)
{
    if (bitmap.IsNull())
        return;
    CDC source;
    source.CreateCompatibleDC(&dc);
    CBitmap* previous = source.SelectObject(&bitmap);
    dc.StretchBlt(x, y, width, height, &source, sx, sy, sw, sh, SRCCOPY);
    source.SelectObject(previous);
}

inline void TransparentBitmap(CDC& dc, int x, int y, int width, int height, CBitmap& bitmap, int sx, int sy, int sw,
                              int sh, COLORREF key)
{
    if (bitmap.IsNull())
        return;
    CDC source;
    source.CreateCompatibleDC(&dc);
    CBitmap* previous = source.SelectObject(&bitmap);
    dc.TransparentBlt(x, y, width, height, &source, sx, sy, sw, sh, key);
    source.SelectObject(previous);
}

}  // namespace korvi::skin
