/*
 * Implements pens, brushes, fonts, bitmaps and regions over the Qt values they hold. Each creation
 * call turns the system's arguments into a QPen, QBrush, QFont, QImage or QRegion, which drawing
 * code reads back through the accessors. Every font creation path ends in CreateFontIndirect,
 * which keeps the LOGFONT for GetLogFont and maps the face to an installed family. A bitmap keeps
 * its skin resource id only while its image is still the one that was loaded.
 */
#include "platform/ui/gdi_objects.h"

#include "platform/ui/bitmap_resources.h"

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    // A width of 0 or less draws one pixel wide. Widths up to 1 are cosmetic, so they stay one
    // pixel wide under any painter transform.
    pen_ = QPen(korvi::ui::ToQColor(color), width <= 0 ? 1 : width);
    pen_.setCosmetic(width <= 1);
    switch (style) {
    case PS_DASH: pen_.setStyle(Qt::DashLine); break;
    case PS_DOT: pen_.setStyle(Qt::DotLine); break;
    case PS_NULL: pen_.setStyle(Qt::NoPen); break;
    // PS_SOLID, and any style not listed, draws a solid line.
    default: pen_.setStyle(Qt::SolidLine); break;
    }
    created_ = true;
    return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    brush_ = QBrush(korvi::ui::ToQColor(color));
    return TRUE;
}

BOOL CBrush::CreateStockObject(int index)
{
    // Only the hollow brush is supported; any other stock index fails and leaves the brush
    // unchanged.
    if (index != NULL_BRUSH)
        return FALSE;
    brush_ = QBrush(Qt::NoBrush);
    return TRUE;
}

BOOL CBrush::CreatePatternBrush(const CBitmap* bitmap)
{
    if (!bitmap || bitmap->IsNull())
        return FALSE;
    brush_ = QBrush(bitmap->Image());
    return TRUE;
}

// Width, escapement, orientation and the precision, quality and pitch bytes are dropped; only the
// fields CreateFontIndirect reads are passed on.
BOOL CFont::CreateFont(int height, int, int, int, int weight, BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                       BYTE, BYTE, BYTE, BYTE, const QString& faceName)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfFaceName = faceName;
    return CreateFontIndirect(lf);
}

BOOL CFont::CreateFontIndirect(const LOGFONT& lf)
{
    log_ = lf;
    font_ = QFont(korvi::ui::InstalledFontFamily(lf.lfFaceName));
    // Negative heights are em sizes, positive ones cell sizes.
    const int pixels = lf.lfHeight == 0  ? 12
                       : lf.lfHeight < 0 ? -lf.lfHeight
                                         : korvi::ui::EmPixelsOfCell(lf.lfFaceName, lf.lfHeight);
    // A height of 0 gives 12 px. A height of -16 gives a 16 px em. A height of +20 asks
    // EmPixelsOfCell for the em size that fits a 20 px cell.
    font_.setPixelSize(pixels);
    // Weights of 600 and above become Bold and 0 becomes Normal; any other value passes through as
    // a QFont::Weight, so FW_NORMAL stays 400.
    font_.setWeight(lf.lfWeight >= 600 ? QFont::Bold
                                       : (lf.lfWeight == 0 ? QFont::Normal : static_cast<QFont::Weight>(lf.lfWeight)));
    font_.setItalic(lf.lfItalic != 0);
    font_.setUnderline(lf.lfUnderline != 0);
    font_.setStrikeOut(lf.lfStrikeOut != 0);
    created_ = true;
    return TRUE;
}

BOOL CFont::CreatePointFont(int pointSizeTenths, const QString& faceName)
{
    // The pixel height is rounded to the nearest pixel: 90 tenths gives -((8640 + 360) / 720) =
    // -12, a 12 px em. The other LOGFONT fields keep their defaults.
    LOGFONT lf;
    // Tenths of a point at the system's 96 dots per inch.
    lf.lfHeight = -((pointSizeTenths * 96 + 360) / 720);
    lf.lfFaceName = faceName;
    return CreateFontIndirect(lf);
}

int CFont::GetLogFont(LOGFONT* logFont) const
{
    // A font that was never created, or has been deleted, reports 0 and leaves *logFont untouched.
    if (!logFont || !created_)
        return 0;
    *logFont = log_;
    return 1;
}

BOOL CBitmap::LoadBitmap(UINT id)
{
    const QImage* image = korvi::ui::SkinBitmap(id);
    if (!image)
        return FALSE;
    image_ = *image;  // implicitly shared: no copy until someone draws into it
    // The id is kept only while the image is the loaded one. CreateBitmap, SetImage, DeleteObject
    // and MutableImage all reset it to 0.
    resourceId_ = id;
    return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) { return CreateBitmap(width, height); }

BOOL CBitmap::CreateBitmap(int width, int height)
{
    if (width <= 0 || height <= 0)
        return FALSE;
    // A new bitmap starts as opaque black RGB32.
    image_ = QImage(width, height, QImage::Format_RGB32);
    image_.fill(Qt::black);
    resourceId_ = 0;
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* info) const
{
    if (!info || image_.isNull())
        return 0;
    info->bmWidth = image_.width();
    info->bmHeight = image_.height();
    return 1;
}

BOOL CBitmap::DeleteObject()
{
    // Returns whether there was an image to drop.
    const bool had = !image_.isNull();
    image_ = QImage();
    resourceId_ = 0;
    return had;
}

QImage& CBitmap::MutableImage()
{
    // The id is cleared before handing out the reference, because the caller may write through it.
    resourceId_ = 0;
    return image_;
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    // Right and bottom are exclusive, so the width is right - left.
    region_ = QRegion(left, top, right - left, bottom - top);
    return TRUE;
}

BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom)
{
    region_ = QRegion(left, top, right - left, bottom - top, QRegion::Ellipse);
    return TRUE;
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    // A null b counts as the empty region; a null a fails with RGN_ERROR and leaves this region
    // unchanged.
    if (!a)
        return RGN_ERROR;
    const QRegion& ra = a->region_;
    const QRegion rb = b ? b->region_ : QRegion();
    switch (mode) {
    case RGN_AND: region_ = ra & rb; break;
    case RGN_OR: region_ = ra | rb; break;
    case RGN_XOR: region_ = ra ^ rb; break;
    case RGN_DIFF: region_ = ra - rb; break;
    case RGN_COPY: region_ = ra; break;
    // An unknown mode fails without touching the region.
    default: return RGN_ERROR;
    }
    if (region_.isEmpty())
        return NULLREGION;
    // A region of one rectangle is SIMPLEREGION; ORing two rectangles that do not touch gives
    // COMPLEXREGION.
    return region_.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
