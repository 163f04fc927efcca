// Colours, pens, brushes, fonts, bitmaps and regions of the drawing interface, over Qt's.
// Bitmaps by resource id come from the skin (resources/skin/<id>.png, built into the program)
// and are decoded once per process.
#pragma once
#include "platform/sys/win_types.h"
#include "platform/ui/geometry.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QRegion>
#include <QString>
#include <memory>

using COLORREF = DWORD;
constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return c & 0xFF; }
constexpr int GetGValue(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr int GetBValue(COLORREF c) { return (c >> 16) & 0xFF; }

namespace korvi::ui {
inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF ColorRefFromQt(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }
}  // namespace korvi::ui

constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;

class CGdiObject {
public:
    virtual ~CGdiObject() = default;
};

class CBitmap;

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color);
    const QPen& Pen() const { return pen_; }
    bool IsCreated() const { return created_; }

private:
    QPen pen_{Qt::black};
    bool created_ = false;
};

constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateStockObject(int index);  // NULL_BRUSH only: the hollow brush
    // Tiles the bitmap, from the origin of the context it paints on.
    BOOL CreatePatternBrush(const CBitmap* bitmap);
    BOOL DeleteObject()
    {
        brush_ = QBrush(Qt::NoBrush);
        return TRUE;
    }
    const QBrush& Brush() const { return brush_; }
    bool IsHollow() const { return brush_.style() == Qt::NoBrush; }

private:
    QBrush brush_{Qt::NoBrush};
};

constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr BYTE HANGEUL_CHARSET = 129;
constexpr BYTE DEFAULT_CHARSET = 1;

struct LOGFONT {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = DEFAULT_CHARSET;
    QString lfFaceName;
};

class CFont : public CGdiObject {
public:
    // Height in pixels as the system takes it: negative is the character height, positive the
    // cell height; both are drawn at that many pixels here.
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, const QString& faceName);
    BOOL CreateFontIndirect(const LOGFONT& logFont);
    BOOL CreatePointFont(int pointSizeTenths, const QString& faceName);
    int GetLogFont(LOGFONT* logFont) const;
    const QFont& Font() const { return font_; }
    bool IsCreated() const { return created_; }
    void DeleteObject()
    {
        created_ = false;
        font_ = QFont();
    }

private:
    QFont font_;
    LOGFONT log_;
    bool created_ = false;
};

namespace korvi::ui {
// The installed family that stands in for a face name the system's windows ask for.
QString InstalledFontFamily(const QString& faceName);
// A positive font height is a character cell height: the em size that the named face gives a
// cell of `cellHeight` pixels.
int EmPixelsOfCell(const QString& faceName, int cellHeight);
}  // namespace korvi::ui

struct BITMAP {
    LONG bmWidth = 0;
    LONG bmHeight = 0;
};

class CDC;

class CBitmap : public CGdiObject {
public:
    // Loads skin bitmap `id`; false when the program has no such bitmap.
    BOOL LoadBitmap(UINT id);
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    BOOL CreateBitmap(int width, int height);
    int GetBitmap(BITMAP* info) const;
    CSize GetSize() const { return {image_.width(), image_.height()}; }
    BOOL DeleteObject();
    bool IsNull() const { return image_.isNull(); }
    UINT ResourceId() const { return resourceId_; }

    const QImage& Image() const { return image_; }
    // Drawing into the bitmap detaches it from the shared skin cache.
    QImage& MutableImage();
    void SetImage(const QImage& image)
    {
        image_ = image;
        resourceId_ = 0;
    }

private:
    QImage image_;
    UINT resourceId_ = 0;
};

constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
constexpr int RGN_ERROR = 0;

class CRgn : public CGdiObject {
public:
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    // The ellipse inscribed in the rectangle, right and bottom exclusive.
    BOOL CreateEllipticRgn(int left, int top, int right, int bottom);
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    BOOL PtInRegion(int x, int y) const { return region_.contains(QPoint(x, y)); }
    const QRegion& Region() const { return region_; }
    BOOL DeleteObject()
    {
        region_ = QRegion();
        return TRUE;
    }

private:
    QRegion region_;
};
