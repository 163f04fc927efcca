/*
 * Tests the device contexts, regions and fonts of the UI layer over Qt. Memory contexts draw into
 * a CBitmap and copy with BitBlt or TransparentBlt. A client context paints straight onto a shown
 * window, and what it paints stays until an invalidation hands that area back to OnPaint. PixelOf
 * reads the window through QWidget::grab, which renders the widget and so runs OnPaint for
 * whatever area is not held by earlier client drawing.
 */
#include "platform/ui/cdc.h"
#include "platform/ui/cwnd.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace {

// Paints its client area one colour, and counts its paints.
class SolidWindow : public CWnd {
public:
    // OnPaint reads this colour, so changing it before an invalidation shows which area was
    // repainted.
    COLORREF color = RGB(10, 20, 30);
    int paints = 0;

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(r, color);
        ++paints;
    }
};

QColor PixelOf(CWnd& wnd, int x, int y) { return wnd.Widget()->grab().toImage().pixelColor(x, y); }

}  // namespace

TEST(CDC, MemoryContextDrawsOnItsBitmapAndCopiesWithAKeyColour)
{
    CBitmap source;
    ASSERT_TRUE(source.CreateBitmap(4, 1));
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        // A new context holds no bitmap, so the previous selection is null. That null is selected
        // back before the context is destroyed.
        CBitmap* previous = dc.SelectObject(&source);
        EXPECT_EQ(previous, nullptr);
        dc.FillSolidRect(0, 0, 2, 1, RGB(255, 0, 255));  // magenta: the key colour
        dc.FillSolidRect(2, 0, 2, 1, RGB(0, 128, 0));
        dc.SelectObject(previous);
    }
    CBitmap target;
    ASSERT_TRUE(target.CreateBitmap(4, 1));
    CDC src, dst;
    src.CreateCompatibleDC(nullptr);
    dst.CreateCompatibleDC(nullptr);
    src.SelectObject(&source);
    dst.SelectObject(&target);
    dst.FillSolidRect(0, 0, 4, 1, RGB(1, 2, 3));
    // Source pixels in the key colour leave the target alone: the two magenta pixels keep the
    // background (1, 2, 3), and the green ones are copied.
    EXPECT_TRUE(dst.TransparentBlt(0, 0, 4, 1, &src, 0, 0, 4, 1, RGB(255, 0, 255)));
    EXPECT_EQ(dst.GetPixel(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(dst.GetPixel(3, 0), RGB(0, 128, 0));
    // BitBlt has no key colour, so the magenta pixels are copied too.
    EXPECT_TRUE(dst.BitBlt(0, 0, 4, 1, &src, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.GetPixel(0, 0), RGB(255, 0, 255));
}

TEST(CDC, ClientContextPixelsStayUntilTheWindowRepaints)
{
    SolidWindow wnd;
    ASSERT_TRUE(wnd.CreateEx(WS_POPUP | WS_VISIBLE, CRect(0, 0, 40, 40), nullptr, 0));
    EXPECT_EQ(PixelOf(wnd, 5, 5), QColor(10, 20, 30));
    const int paintsBefore = wnd.paints;
    {
        // The client context draws outside OnPaint, and its drawing is finished when the context
        // leaves the block.
        CClientDC dc(&wnd);
        dc.FillSolidRect(0, 0, 10, 10, RGB(200, 0, 0));
    }
    QApplication::processEvents();
    EXPECT_EQ(PixelOf(wnd, 5, 5), QColor(200, 0, 0));
    EXPECT_EQ(PixelOf(wnd, 20, 20), QColor(10, 20, 30));
    EXPECT_GT(wnd.paints, paintsBefore);  // grab() repaints the untouched part with OnPaint

    // Invalidating part of the drawing gives only that part back to the window's painting.
    wnd.color = RGB(0, 0, 90);
    const CRect left(0, 0, 4, 10);
    // Only columns 0 to 3 of the red square are invalidated: x=2 is repainted blue and x=7 stays
    // red.
    wnd.InvalidateRect(&left);
    QApplication::processEvents();
    EXPECT_EQ(PixelOf(wnd, 2, 5), QColor(0, 0, 90));
    EXPECT_EQ(PixelOf(wnd, 7, 5), QColor(200, 0, 0));

    // A full invalidation hands the whole client area back to OnPaint, so the red drawing is gone.
    wnd.Invalidate();
    QApplication::processEvents();
    EXPECT_EQ(PixelOf(wnd, 5, 5), QColor(0, 0, 90));
}

TEST(CDC, RegionsCombineAsOnTheSystem)
{
    CRgn square, ellipse, piece;
    square.CreateRectRgn(0, 0, 10, 10);
    ellipse.CreateEllipticRgn(0, 0, 20, 20);
    // The square minus a circle of diameter 20 leaves only its top-left corner. (0, 0) lies
    // outside the circle, (9, 9) lies inside it, and x=10 is outside the square because right
    // edges are exclusive. The result is not a rectangle, hence COMPLEXREGION.
    EXPECT_EQ(piece.CombineRgn(&square, &ellipse, RGN_DIFF), COMPLEXREGION);
    EXPECT_TRUE(piece.PtInRegion(0, 0));
    EXPECT_FALSE(piece.PtInRegion(9, 9));
    EXPECT_FALSE(piece.PtInRegion(10, 0));
}

TEST(CFont, PositiveHeightsAreCellsNegativeOnesEmSizes)
{
    struct Case {
        const char* face;
        int height;
        int emPixels;
    };
    // The library's face leaves leading in its cell; the list's face and the dialog face fill theirs.
    const Case cases[] = {
        {"맑은 고딕", 16, 12}, {"맑은 고딕", 17, 13},      {"맑은 고딕", -16, 16},
        {"굴림", 11, 11},      {"MS Sans Serif", -11, 11},
    };
    // A positive height is the cell, internal leading included, and a negative height is the em
    // size. For the first face, 16 gives a 12-pixel em and 17 gives 13, while -16 gives 16.
    for (const Case& c : cases) {
        CFont font;
        font.CreateFont(c.height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, QString::fromUtf8(c.face));
        EXPECT_EQ(font.Font().pixelSize(), c.emPixels) << c.face << " " << c.height;
        LOGFONT lf;
        font.GetLogFont(&lf);
        // GetLogFont returns the height that was asked for, not the pixel size it was converted
        // to.
        EXPECT_EQ(lf.lfHeight, c.height) << "the program reads back the height it asked for";
    }
}
