/*
 * Implements the drawing context over QPainter. Each drawing call first asks P() for a painter; on
 * a memory context P() begins painting on the selected bitmap's image only at that moment. The
 * call then draws and reports the covered rectangle to Touched. Pen, brush, font and colours are
 * stored pointers and values, applied when a call draws rather than when they are selected. End
 * closes the painter before every change of device and on destruction, and TransparentBlt draws
 * from a process-wide cache of key-coloured copies.
 */
#include "platform/ui/cdc.h"

#include <QFontMetrics>
#include <QHash>

using korvi::ui::ToQColor;

namespace {

// A copy of the image with the key colour made transparent, cached per image and key so that a
// skinned control repainting the same bitmap does not rebuild it.
const QImage& KeyedImage(const QImage& source, COLORREF key)
{
    // Keyed on QImage::cacheKey, which changes when an image's pixels are modified, so an edited
    // bitmap gets a new entry instead of a stale copy.
    static QHash<QPair<qint64, COLORREF>, QImage> cache;
    const auto cacheKey = qMakePair(source.cacheKey(), key);
    auto it = cache.find(cacheKey);
    if (it != cache.end())
        return *it;
    // Past 512 entries the whole cache is dropped rather than one entry evicted, so a returned
    // reference is only good until the next call.
    if (cache.size() > 512)
        cache.clear();
    // ARGB32 gives every pixel a 32-bit QRgb with an alpha byte, so each scan line can be walked
    // as a QRgb array and a pixel zeroed to full transparency.
    QImage keyed = source.convertToFormat(QImage::Format_ARGB32);
    const QRgb keyRgb = qRgb(GetRValue(key), GetGValue(key), GetBValue(key));
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            // Alpha is masked off so only RGB is compared: a key of RGB(255, 0, 255) becomes
            // 0xFFFF00FF, and pixels 0xFFFF00FF and 0x80FF00FF both match and become 0.
            if ((line[x] & 0x00FFFFFF) == (keyRgb & 0x00FFFFFF))
                line[x] = 0;
        }
    }
    // A zeroed pixel is the same premultiplied, so the conversion keeps the holes transparent.
    return *cache.insert(cacheKey, keyed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

}  // namespace

CDC::CDC() = default;

CDC::~CDC() { End(); }

// Ends any earlier painting first; on a null device or a failed begin painter_ stays null, so P()
// returns null and drawing calls return early.
bool CDC::Begin(QPaintDevice* device, const QRect& clipBox)
{
    End();
    if (!device)
        return false;
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device)) {
        painter_.reset();
        return false;
    }
    clipBox_ = clipBox;
    // Font and origin live on the context, not on the painter, so a fresh painter must be given
    // them again.
    if (font_)
        painter_->setFont(font_->Font());
    if (!origin_.isNull())
        painter_->setTransform(QTransform::fromTranslate(origin_.x(), origin_.y()));
    return true;
}

// The transform is replaced, not combined, so with origin (x, y) drawing at (px, py) lands at (px
// + x, py + y); origin_ keeps it for painters begun later.
void CDC::SetViewportOrg(int x, int y)
{
    origin_ = QPoint(x, y);
    if (painter_)
        painter_->setTransform(QTransform::fromTranslate(x, y));
}

void CDC::End()
{
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

// The reference context is not used; until a bitmap is selected P() returns null and drawing calls
// do nothing.
BOOL CDC::CreateCompatibleDC(CDC*)
{
    End();
    memory_ = true;
    bitmap_ = nullptr;
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    End();
    memory_ = false;
    bitmap_ = nullptr;
    return TRUE;
}

// Any other context returns null and keeps its state; on a memory context painting on the old
// bitmap is ended before the swap.
CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    CBitmap* previous = bitmap_;
    if (!memory_)
        return nullptr;
    End();
    bitmap_ = bitmap;
    // The painter starts with the first drawing call: a context that only serves as a copy source
    // never detaches a shared skin bitmap from the cache.
    clipBox_ = bitmap_ && !bitmap_->IsNull() ? bitmap_->Image().rect() : QRect();
    return previous;
}

// Only memory contexts with a non-null bitmap begin lazily here; paint and client contexts get
// their painter from Begin elsewhere.
QPainter* CDC::P()
{
    if (!painter_ && memory_ && bitmap_ && !bitmap_->IsNull()) {
        QImage& image = bitmap_->MutableImage();
        // Other formats, such as indexed images QPainter cannot paint on, are converted in place,
        // which changes the bitmap's stored image for good.
        if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
            image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        Begin(&image, image.rect());
    }
    return painter_.get();
}

// Applied at once to an open painter, otherwise at the next Begin; selecting null leaves the
// painter's current font in place.
CFont* CDC::SelectObject(CFont* font)
{
    CFont* previous = font_;
    font_ = font;
    if (painter_ && font_)
        painter_->setFont(font_->Font());
    return previous;
}

// Pen and brush are only stored here; ApplyPen and ApplyBrush read them at each shape call.
CPen* CDC::SelectObject(CPen* pen)
{
    CPen* previous = pen_;
    pen_ = pen;
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    CBrush* previous = brush_;
    brush_ = brush;
    return previous;
}

const QImage* CDC::SourceImage() const { return bitmap_ && !bitmap_->IsNull() ? &bitmap_->Image() : nullptr; }

// With nothing selected, shapes use a black pen and a white brush.
void CDC::ApplyPen() { painter_->setPen(pen_ ? pen_->Pen() : QPen(Qt::black)); }

void CDC::ApplyBrush() { painter_->setBrush(brush_ ? brush_->Brush() : QBrush(Qt::white)); }

// The raster operation is ignored. Source composition replaces destination pixels, alpha included,
// and the default SourceOver is restored for later calls.
BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD)
{
    const QImage* image = source ? source->SourceImage() : nullptr;
    if (!image || !P())
        return FALSE;
    painter_->setCompositionMode(QPainter::CompositionMode_Source);
    painter_->drawImage(QPoint(x, y), *image, QRect(sx, sy, width, height));
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    Touched(QRect(x, y, width, height));
    return TRUE;
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, int sw, int sh, DWORD)
{
    const QImage* image = source ? source->SourceImage() : nullptr;
    if (!image || !P())
        return FALSE;
    painter_->setCompositionMode(QPainter::CompositionMode_Source);
    painter_->drawImage(QRect(x, y, width, height), *image, QRect(sx, sy, sw, sh));
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    Touched(QRect(x, y, width, height));
    return TRUE;
}

// Drawn with the default SourceOver, so key-coloured pixels, now transparent, leave the
// destination showing.
BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, int sw, int sh,
                         UINT keyColor)
{
    const QImage* image = source ? source->SourceImage() : nullptr;
    if (!image || !P())
        return FALSE;
    painter_->drawImage(QRect(x, y, width, height), KeyedImage(*image, keyColor), QRect(sx, sy, sw, sh));
    Touched(QRect(x, y, width, height));
    return TRUE;
}

void CDC::DrawBitmap(int x, int y, const CBitmap& bitmap)
{
    if (bitmap.IsNull() || !P())
        return;
    painter_->drawImage(QPoint(x, y), bitmap.Image());
    Touched(QRect(QPoint(x, y), bitmap.Image().size()));
}

// A null or hollow brush draws nothing.
void CDC::FillRect(const CRect& rect, const CBrush* brush)
{
    if (!brush || brush->IsHollow() || !P())
        return;
    painter_->fillRect(rect.ToQt(), brush->Brush());
    Touched(rect.ToQt());
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color)
{
    if (!P())
        return;
    painter_->fillRect(rect.ToQt(), ToQColor(color));
    Touched(rect.ToQt());
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    FillSolidRect(CRect(x, y, x + cx, y + cy), color);
}

void CDC::FrameRect(const CRect& rect, const CBrush* brush)
{
    if (!brush || brush->IsHollow() || !P())
        return;
    const QRect r = rect.ToQt();
    painter_->fillRect(QRect(r.left(), r.top(), r.width(), 1), brush->Brush());
    painter_->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), brush->Brush());
    painter_->fillRect(QRect(r.left(), r.top(), 1, r.height()), brush->Brush());
    painter_->fillRect(QRect(r.right(), r.top(), 1, r.height()), brush->Brush());
    Touched(r);
}

// Right and bottom are exclusive, and drawRect's outline with a one-pixel pen spans width + 1
// pixels: Rectangle(0, 0, 10, 10) draws QRect(0, 0, 9, 9), covering pixels 0 to 9.
BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    if (!P())
        return FALSE;
    ApplyPen();
    ApplyBrush();
    painter_->drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    Touched(QRect(left, top, right - left, bottom - top));
    return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    if (!P())
        return FALSE;
    ApplyPen();
    ApplyBrush();
    // Antialiasing is switched on for this shape only, so other calls stay aliased.
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
    painter_->setRenderHint(QPainter::Antialiasing, false);
    Touched(QRect(left, top, right - left, bottom - top));
    return TRUE;
}

// Only moves the current position, which LineTo starts from; Polyline neither reads nor moves it.
CPoint CDC::MoveTo(int x, int y)
{
    const CPoint previous(position_);
    position_ = QPoint(x, y);
    return previous;
}

BOOL CDC::LineTo(int x, int y)
{
    if (!P())
        return FALSE;
    ApplyPen();
    painter_->drawLine(position_, QPoint(x, y));
    // Padded by 2 on each side so the span reported to Touched also covers pen width around the
    // line's ends.
    Touched(QRect(position_, QPoint(x, y)).normalized().adjusted(-2, -2, 2, 2));
    position_ = QPoint(x, y);
    return TRUE;
}

BOOL CDC::Polyline(const CPoint* points, int count)
{
    if (!points || count < 2 || !P())
        return FALSE;
    ApplyPen();
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << points[i].ToQt();
    painter_->drawPolyline(polygon);
    Touched(polygon.boundingRect().adjusted(-2, -2, 2, 2));
    return TRUE;
}

// Returns the requested colour, not the one stored, and -1 as COLORREF when there is nothing to
// draw on.
COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    if (!P())
        return static_cast<COLORREF>(-1);
    painter_->fillRect(QRect(x, y, 1, 1), ToQColor(color));
    Touched(QRect(x, y, 1, 1));
    return color;
}

// bitmap_ is only set on a memory context, so paint and client contexts always get -1; x and y are
// image pixels, and origin_ is not applied.
COLORREF CDC::GetPixel(int x, int y) const
{
    const QImage* image = SourceImage();
    if (!image || !image->rect().contains(x, y))
        return static_cast<COLORREF>(-1);
    return korvi::ui::ColorRefFromQt(QColor(image->pixel(x, y)));
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    const COLORREF previous = textColor_;
    textColor_ = color;
    return previous;
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    const COLORREF previous = bkColor_;
    bkColor_ = color;
    return previous;
}

int CDC::SetBkMode(int mode)
{
    const int previous = bkMode_;
    bkMode_ = mode;
    return previous;
}

// y is the top of the text while drawText takes a baseline, hence the added ascent; the text
// colour replaces the painter's pen until the next ApplyPen.
BOOL CDC::TextOut(int x, int y, const QString& text)
{
    if (!P())
        return FALSE;
    const QFontMetrics metrics(painter_->font());
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    if (bkMode_ == OPAQUE)
        painter_->fillRect(box, ToQColor(bkColor_));
    painter_->setPen(ToQColor(textColor_));
    painter_->drawText(QPoint(x, y + metrics.ascent()), text);
    Touched(box);
    return TRUE;
}

int CDC::DrawText(const QString& text, CRect* rect, UINT format)
{
    if (!rect)
        return 0;
    // The selected font is preferred over the painter's, the reverse of GetTextExtent's order.
    QFont font = font_ ? font_->Font() : (painter_ ? painter_->font() : QFont());
    const QFontMetrics metrics(font);
    int flags = 0;
    // DT_CENTER wins over DT_RIGHT; DT_LEFT is zero, so left is the fallback.
    if (format & DT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (format & DT_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    if (format & DT_SINGLELINE) {
        // Vertical alignment only applies to single-line text; multi-line text always starts at
        // the top.
        flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : ((format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop);
    } else {
        flags |= Qt::AlignTop;
        if (format & DT_WORDBREAK)
            flags |= Qt::TextWordWrap;
    }
    QString shown = text;
    if (format & DT_END_ELLIPSIS)
        shown = metrics.elidedText(text, Qt::ElideRight, rect->Width());
    // Laying the text out is the dear part of drawing it: measure only when the answer is used.
    const bool needBounds = (format & DT_CALCRECT) || bkMode_ == OPAQUE || !(format & DT_SINGLELINE);
    const QRect bounds =
        needBounds ? metrics.boundingRect(rect->ToQt(), flags, shown) : QRect(0, 0, 0, metrics.height());
    // Resizes rect from its left and top without drawing, and works with no painter: left 10, top
    // 20 and text 50 by 13 give right 60, bottom 33.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + bounds.width();
        rect->bottom = rect->top + bounds.height();
        return bounds.height();
    }
    if (!P())
        return 0;
    // The opaque fill covers only the text's bounding box, not the whole rect.
    if (bkMode_ == OPAQUE)
        painter_->fillRect(bounds, ToQColor(bkColor_));
    if (!shown.isEmpty()) {
        painter_->setPen(ToQColor(textColor_));
        painter_->drawText(rect->ToQt(), flags, shown);
    }
    Touched(rect->ToQt());
    return bounds.height();
}

// A const method cannot call P(), so a memory context whose painter has not begun measures with
// the selected font.
CSize CDC::GetTextExtent(const QString& text) const
{
    const QFont font = painter_ ? painter_->font() : (font_ ? font_->Font() : QFont());
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

// The stored box is in device pixels; subtracting the origin gives logical ones: box (0, 0, 100,
// 50) with origin (10, 5) reports a rectangle starting at (-10, -5). A memory context with no
// bitmap reports NULLREGION.
int CDC::GetClipBox(CRect* rect) const
{
    if (!rect)
        return RGN_ERROR;
    *rect = CRect(clipBox_.translated(-origin_));
    return clipBox_.isEmpty() ? NULLREGION : SIMPLEREGION;
}
