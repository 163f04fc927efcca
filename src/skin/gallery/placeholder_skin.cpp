#include "skin/gallery/placeholder_skin.h"

#include "platform/ui/bitmap_resources.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>

namespace korvi::skin {

namespace {

// Fills the whole image with a gradient that runs from top at row 0 to bottom at row h. A
// default-constructed QColor is invalid, so the border is drawn only when a colour is passed.
QImage Filled(int w, int h, const QColor& top, const QColor& bottom, const QColor& border = QColor())
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, 0, h);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.fillRect(image.rect(), gradient);
    if (border.isValid()) {
        p.setPen(border);
        // The rectangle spans w - 1 by h - 1 because a one-pixel pen covers both end coordinates.
        // With w = 96 the right edge lands on column 95, the last pixel.
        p.drawRect(0, 0, w - 1, h - 1);
    }
    return image;
}

QImage Arrow(bool up)
{
    // The 17 by 16 size matches the scroll bar's arrow blit, which is 17 wide and kArrowHeight
    // (16) tall.
    QImage image = Filled(17, 16, QColor(58, 60, 64), QColor(40, 42, 46), QColor(70, 72, 78));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(170, 170, 170));
    p.setPen(Qt::NoPen);
    // The up arrow points at (8, 4) with its base on row 11. The down arrow mirrors it with its
    // base on row 5 and its point at (8, 12), so both are centred on column 8.
    const QPolygon triangle = up ? QPolygon({QPoint(8, 4), QPoint(13, 11), QPoint(3, 11)})
                                 : QPolygon({QPoint(3, 5), QPoint(13, 5), QPoint(8, 12)});
    p.drawPolygon(triangle);
    return image;
}

QImage Thumb(const QColor& fill)
{
    // White is the transparent colour of the slider's thumb.
    QImage image(15, 15, QImage::Format_RGB32);
    // Filling first leaves the corners outside the circle white, so only the ellipse survives the
    // colour key. The outline is the fill darkened by darker(140).
    image.fill(Qt::white);
    QPainter p(&image);
    p.setBrush(fill);
    p.setPen(fill.darker(140));
    p.drawEllipse(1, 1, 12, 12);
    return image;
}

QImage CheckGlyphs()
{
    // Unchecked, checked, unchecked disabled, checked disabled; magenta is transparent.
    QImage image(72, 16, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter p(&image);
    // Cell i starts at x = i * 18 + 2. An odd i selects checked and i >= 2 selects disabled. For
    // example, i = 3 draws a checked, disabled box at x = 56, whose square ends at column 69
    // inside the 72-pixel strip.
    for (int i = 0; i < 4; ++i) {
        const bool checked = i % 2 == 1;
        const bool disabled = i >= 2;
        const int x = i * 18 + 2;
        p.setPen(disabled ? QColor(90, 90, 90) : QColor(150, 150, 150));
        p.setBrush(disabled ? QColor(60, 60, 60) : QColor(40, 40, 40));
        p.drawRect(x, 1, 13, 13);
        if (checked) {
            // The tick is a 2-pixel polyline, accent orange when enabled and grey when disabled.
            p.setPen(QPen(disabled ? QColor(110, 110, 110) : QColor(247, 158, 40), 2));
            p.drawPolyline(QPolygon({QPoint(x + 3, 7), QPoint(x + 6, 11), QPoint(x + 11, 3)}));
        }
    }
    return image;
}

QImage ModelFace(const QColor& top, const QColor& bottom)
{
    QImage image = Filled(92, 28, top, bottom, QColor(80, 80, 84));
    QPainter p(&image);
    p.setBrush(QColor(171, 171, 171));
    p.setPen(Qt::NoPen);
    // The marker triangle spans columns 70 to 80. The model box stops its text 30 pixels short of
    // the right edge, at column 62 on this 92-wide face, so the text never reaches the marker.
    p.drawPolygon(QPolygon({QPoint(70, 11), QPoint(80, 11), QPoint(75, 17)}));
    return image;
}

QImage Pattern(int w, int h, const QColor& a, const QColor& b)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), a);
    p.setPen(b);
    // Stripes start at x = -h so that lines entering from the left still cover the lower-left
    // corner. Each line rises one pixel per column and x steps by 6. For a 24 by 24 tile, the
    // first line runs from (-24, 24) to (0, 0).
    for (int x = -h; x < w; x += 6)
        p.drawLine(x, h, x + h, 0);
    return image;
}

QImage GreenKeyedBadge()
{
    // Green RGB(0, 255, 0) is the transparent colour of a static's background bitmap.
    QImage image(160, 26, QImage::Format_RGB32);
    // Filling the whole image with the key colour first leaves the rounded corners transparent
    // once the rectangle with a 12-pixel radius is painted over it.
    image.fill(QColor(0, 255, 0));
    QPainter p(&image);
    p.setBrush(QColor(52, 74, 110));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRect(0, 0, 160, 26), 12, 12);
    return image;
}

}  // namespace

void InstallPlaceholderSkin()
{
    using korvi::ui::InstallSkinBitmap;
    // The button states share the 96 by 30 size and differ only in gradient and border. The
    // pressed state reverses its gradient to dark on top and takes the orange border, and the
    // focused state takes a blue border.
    InstallSkinBitmap(kDemoButtonNormal, Filled(96, 30, QColor(72, 74, 80), QColor(48, 50, 54), QColor(90, 92, 98)));
    InstallSkinBitmap(kDemoButtonHover,
                      Filled(96, 30, QColor(96, 100, 110), QColor(62, 66, 72), QColor(130, 134, 140)));
    InstallSkinBitmap(kDemoButtonPressed, Filled(96, 30, QColor(36, 38, 42), QColor(58, 60, 66), QColor(247, 158, 40)));
    InstallSkinBitmap(kDemoButtonFocus, Filled(96, 30, QColor(72, 74, 80), QColor(48, 50, 54), QColor(80, 140, 220)));
    InstallSkinBitmap(kDemoButtonDisabled, Filled(96, 30, QColor(44, 44, 46), QColor(38, 38, 40), QColor(56, 56, 58)));
    InstallSkinBitmap(kDemoEditBackground, Pattern(24, 24, QColor(40, 44, 52), QColor(50, 56, 66)));
    InstallSkinBitmap(kDemoStaticBackground, GreenKeyedBadge());
    InstallSkinBitmap(kSliderChannel, Filled(20, 15, QColor(30, 30, 32), QColor(30, 30, 32)));
    {
        // The channel and the filled strip are the same 20 by 15 image with a 3-pixel band on rows
        // 6 to 8. Only the band colour differs, so the slider's two centred, stretched layers line
        // up.
        QImage channel(20, 15, QImage::Format_RGB32);
        channel.fill(QColor(24, 24, 26));
        // The temporary QPainter is destroyed at the semicolon, so it has finished with the image
        // before the image is installed.
        QPainter(&channel).fillRect(0, 6, 20, 3, QColor(70, 70, 74));
        InstallSkinBitmap(kSliderChannel, channel);
        QImage filled(20, 15, QImage::Format_RGB32);
        filled.fill(QColor(24, 24, 26));
        QPainter(&filled).fillRect(0, 6, 20, 3, QColor(247, 110, 30));
        InstallSkinBitmap(kSliderFilled, filled);
    }
    InstallSkinBitmap(kSliderThumb, Thumb(QColor(200, 200, 204)));
    InstallSkinBitmap(kSliderThumbPressed, Thumb(QColor(247, 158, 40)));
    InstallSkinBitmap(kSliderThumbFocus, Thumb(QColor(120, 170, 240)));
    // The list's scroll bar loads ids 236, 238, 239 and 240. Id 239 is a single 18-pixel row that
    // the scroll bar stretches over its whole track.
    InstallSkinBitmap(236, Arrow(true));
    InstallSkinBitmap(240, Arrow(false));
    InstallSkinBitmap(238, Filled(16, 26, QColor(92, 94, 100), QColor(70, 72, 78), QColor(110, 112, 118)));
    InstallSkinBitmap(239, Filled(18, 1, QColor(26, 27, 29), QColor(26, 27, 29)));
    InstallSkinBitmap(241, CheckGlyphs());
    // The normal, hovered and dropped faces all come from ModelFace. The dropped face, 480,
    // reverses its gradient to dark on top.
    InstallSkinBitmap(465, ModelFace(QColor(60, 62, 66), QColor(40, 42, 46)));
    InstallSkinBitmap(479, ModelFace(QColor(84, 88, 96), QColor(56, 60, 66)));
    InstallSkinBitmap(480, ModelFace(QColor(34, 36, 40), QColor(52, 54, 58)));
    // This 92 by 27 tile is the model box's item background, which its pattern brush repeats.
    InstallSkinBitmap(481, Pattern(92, 27, QColor(44, 44, 46), QColor(52, 52, 54)));
}

}  // namespace korvi::skin
