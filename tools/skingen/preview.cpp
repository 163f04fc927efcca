// Preview pictures. The mock-ups place images where the windows place their controls and draw
// the controls' own text, list rows and read-outs with the colours the controls use.
#include "preview.h"

#include "artwork.h"
#include "palette.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>
#include <iterator>

namespace skingen {

namespace {

// Returns the book's image for the id, or a reference to a function-local static null image when
// the book has none. The static outlives the call, so the reference stays valid, and callers can
// take its width and height (both zero) or draw it without checking first.
const QImage& Img(const ArtBook& book, int id)
{
    static const QImage empty;
    const QImage* img = book.Image(id);
    return img ? *img : empty;
}

// Draws the image with every pixel whose RGB matches the key's RGB made fully transparent. Alpha
// is ignored on both sides, so a key pixel counts whatever its alpha. The converted copy is what
// gets edited, so the image held by the book is left as it was.
void Keyed(QPainter& p, QPoint at, const QImage& image, QRgb key)
{
    // ARGB32 gives each pixel an alpha byte and makes every scan line an array of 32-bit QRgb,
    // which the reinterpret_cast below relies on.
    QImage copy = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < copy.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(copy.scanLine(y));
        for (int x = 0; x < copy.width(); ++x)
            if ((row[x] & 0xffffff) == (key & 0xffffff))
                row[x] = 0;
    }
    p.drawImage(at, copy);
}

// Font of the controls: a positive height is the cell height, about 1.45 em in this family.
QFont ControlFont(int cellHeight, bool bold)
{
    // Turns a cell height into a pixel size by dividing by 1.45 and rounding: 16 gives 11.03, so
    // 11 px; 17 gives 11.72, so 12 px; 14 gives 9.66, so 10 px.
    return TextFont(qRound(cellHeight / 1.45), bold ? QFont::Bold : QFont::Normal);
}

// The bitmap slider as the control paints it: channel, filled part up to thumb x + 5, thumb.
void Slider(QPainter& p, const ArtBook& book, QRect r, int channel, int filled, int thumb, double fraction)
{
    // Draws the channel stretched to the full width of r and centred in its height. The thumb's
    // left edge is fraction of the travel r.width minus thumb width, truncated. For example, with
    // r 179 wide and a 15-pixel thumb, 0.5 gives thumbX 82, and the fill runs to 87.
    const QImage& ch = Img(book, channel);
    const QImage& fi = Img(book, filled);
    const QImage& th = Img(book, thumb);
    p.drawImage(QRect(r.left(), r.top() + (r.height() - ch.height()) / 2, r.width(), ch.height()), ch);
    const int thumbX = int((r.width() - th.width()) * fraction);
    const int fillW = thumbX + 5;
    // A fill image at least fillW wide is cut to its left fillW columns. A narrower one is
    // stretched to fillW, so the filled part always ends 5 px into the thumb.
    if (fi.width() >= fillW)
        p.drawImage(QPoint(r.left(), r.top() + (r.height() - fi.height()) / 2), fi, QRect(0, 0, fillW, fi.height()));
    else
        p.drawImage(QRect(r.left(), r.top() + (r.height() - fi.height()) / 2, fillW, fi.height()), fi);
    // The thumb is drawn last, over the fill, with its pure white pixels made transparent.
    Keyed(p, QPoint(r.left() + thumbX, r.top() + r.height() / 2 - th.height() / 2), th, qRgb(255, 255, 255));
}

// Draws an optional bitmap under a line of text, both at the same top-left point. A bitmap id of 0
// skips the bitmap, and a bitmap's pure green pixels are made transparent. The text box is the
// given size, with its font taken from cellHeight through ControlFont.
void LabelOn(QPainter& p, const ArtBook& book, QPoint at, int bitmap, QSize size, const QString& text,
             const QColor& colour, int cellHeight = 16, int flags = Qt::AlignLeft | Qt::AlignVCenter)
{
    if (bitmap)
        Keyed(p, at, Img(book, bitmap), qRgb(0, 255, 0));
    DrawLabel(p, QRectF(at, size), text, ControlFont(cellHeight, false), colour, flags);
}

void MockList(QPainter& p, const ArtBook& book, QRect list)
{
    // The four column widths add up to 308, the width of the list rect MockMain passes in, so the
    // last column ends on the list's right edge.
    const int widths[4] = {184, 51, 47, 26};
    struct Row {
        const char* name;
        const char* date;
        const char* size;
        bool checked;
    };
    const Row rows[] = {
        {"20260314_081522_NOR_F.MP4", "26.03.14", "98,304", false},
        {"20260314_081522_NOR_R.MP4", "26.03.14", "61,440", false},
        {"20260314_082022_NOR_F.MP4", "26.03.14", "98,112", true},
        {"20260314_082022_NOR_R.MP4", "26.03.14", "61,398", true},
        {"20260314_082431_EVT_F.MP4", "26.03.14", "24,576", false},
        {"20260314_082431_EVT_R.MP4", "26.03.14", "15,872", false},
        {"20260314_083022_NOR_F.MP4", "26.03.14", "98,240", false},
        {"20260314_211805_MOT_F.MP4", "26.03.14", "12,288", false},
        {"20260315_074410_NOR_F.MP4", "26.03.15", "97,920", false},
        {"20260315_074410_NOR_R.MP4", "26.03.15", "61,312", false},
        {"20260315_074910_EVT_F.MP4", "26.03.15", "24,448", false},
    };
    // The clip keeps cell fills and text inside the list. It is undone by the restore below,
    // before the scroll bar is drawn outside the list.
    p.save();
    p.setClipRect(list);
    p.fillRect(list, colour::kList);
    const QFont font = TextFont(11);
    const int rowH = 21;
    const QImage& glyphs = Img(book, 241);
    // Eleven rows of 21 px fill 231 px from the top. The rest of the list keeps the plain list
    // fill painted above.
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const int y = list.top() + i * rowH;
        // Row 4 shows the selection grey and row 2 the playing colour. The selection grey leaves
        // the check column (c == 3) in the list fill.
        const bool selected = i == 4;
        const bool playing = i == 2;
        int x = list.left();
        for (int c = 0; c < 4; ++c) {
            const QRect cell(x, y, widths[c], rowH);
            p.fillRect(c == 0 ? cell.adjusted(-5, 0, 0, 0) : cell,
                       selected && c != 3 ? QColor(0x47, 0x47, 0x47) : colour::kList);
            const QString text = c == 0 ? rows[i].name : c == 1 ? rows[i].date : c == 2 ? rows[i].size : QString();
            // Text columns are centred in their cell shifted 3 px left. The check column instead
            // takes an 18 x 16 cell from the glyph strip, at x 18 when checked and x 0 when not,
            // with magenta keyed out and centred on the cell.
            if (c < 3)
                DrawLabel(p, cell.translated(-3, 0), text, font,
                          playing ? QColor(247, 58, 8) : QColor(0x96, 0x96, 0x96), Qt::AlignCenter);
            else
                Keyed(p, QPoint(cell.center().x() - 8, y + 3), glyphs.copy(rows[i].checked ? 18 : 0, 0, 18, 16),
                      qRgb(255, 0, 255));
            x += widths[c];
        }
    }
    p.setPen(QColor(0x2c, 0x2c, 0x2c));
    // Starting one pixel left of the list puts each vertical rule on the last column of a cell:
    // after the first width it lands on left + 183.
    int gx = list.left() - 1;
    for (int c = 0; c < 4; ++c) {
        gx += widths[c];
        p.drawLine(gx, list.top(), gx, list.bottom());
    }
    // Horizontal rules start at the list's top and repeat every row height, down to its bottom
    // pixel. Below the last row they keep going across the empty fill.
    for (int y = list.top(); y <= list.bottom(); y += rowH)
        p.drawLine(list.left(), y, list.right(), y);
    p.restore();
    // Skinned scroll bar beside the list: arrows, track rows, thumb stretched to its height.
    const QRect bar(list.right() + 1, list.top(), 18, list.height());
    p.fillRect(bar, colour::kScrollFill);
    // The top arrow sits at the bar's top and the bottom arrow 16 px above its end. Track rows are
    // tiled one pixel row at a time between them: for a 509-high bar, rows 16 through 492. The
    // thumb is then stretched to 16 x 260 just under the top arrow.
    p.drawImage(bar.topLeft() + QPoint(1, 0), Img(book, 236));
    for (int y = 16; y <= bar.height() - 17; ++y)
        p.drawImage(bar.topLeft() + QPoint(0, y), Img(book, 239));
    p.drawImage(bar.topLeft() + QPoint(1, bar.height() - 16), Img(book, 240));
    p.drawImage(QRect(bar.left() + 1, bar.top() + 16, 16, 260), Img(book, 238));
}

QImage MockGraph(const ArtBook& book)
{
    // copy() gives a separate image, so painting the traces leaves the book's graph image
    // unchanged.
    QImage graph = Img(book, 292).copy();
    QPainter p(&graph);
    p.setPen(QPen(colour::kTrace, 1));
    const int baselines[3] = {19, 57, 95};
    for (int axis = 0; axis < 3; ++axis) {
        QPointF last;
        // Each axis gets 370 samples: a sine decaying away from a peak that moves right by 0.1 of
        // the width per axis, plus a fast ripple. The amplitude stays within 24, and axis 2 adds
        // 40.
        for (int x = 0; x < 370; ++x) {
            const double t = x / 370.0;
            double v = 18 * std::sin(t * 40 + axis) * std::exp(-4 * std::fabs(t - 0.35 - 0.1 * axis)) +
                       6 * std::sin(t * 230 + axis * 2);
            if (axis == 2)
                v += 40;
            // A value is scaled by 19/128 and truncated. On axis 2, v = 40 gives 5.94, so y =
            // int(89.06) = 89, about six rows above its baseline of 95.
            const QPointF pt(x, int(baselines[axis] - v * 0.1484375));
            if (x)
                p.drawLine(last, pt);
            last = pt;
        }
    }
    return graph;
}

QImage MockMain(const ArtBook& book)
{
    // Converting to RGB32 makes an opaque image to paint on.
    QImage out = Img(book, 129).convertToFormat(QImage::Format_RGB32);
    QPainter p(&out);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Buttons, each with its resting image where the normal layout puts it; two filters checked.
    const struct {
        int id;
        int x, y;
    } buttons[] = {
        {136, 937, 12},  {130, 973, 12},  {133, 247, 12},  {145, 544, 53},  {462, 577, 53},  {139, 611, 53},
        {142, 645, 53},  {313, 871, 53},  {148, 907, 53},  {154, 940, 53},  {151, 974, 53},  {451, 977, 107},
        {166, 695, 78},  {173, 735, 78},  {167, 775, 78},  {170, 815, 78},  {166, 900, 78},  {456, 940, 78},
        {459, 980, 78},  {206, 450, 475}, {191, 486, 475}, {197, 535, 475}, {203, 584, 475}, {194, 620, 475},
        {160, 937, 639}, {280, 973, 639}, {223, 451, 581},
    };
    // Each button's id comes paired with the top-left point where it is drawn.
    for (const auto& b : buttons)
        p.drawImage(QPoint(b.x, b.y), Img(book, b.id));
    p.drawImage(QPoint(148, 12), Img(book, 465));
    // The label starts just right of the image drawn at (148, 12), at x 166, in a 44 px wide box.
    DrawLabel(p, QRectF(148 + 18, 12 + 2, 92 - 48, 24), QStringLiteral("KX1"), ControlFont(16, true),
              QColor(0xab, 0xab, 0xab), Qt::AlignLeft | Qt::AlignVCenter);
    // A recording playing: video frame stand-in, sliders, time labels, file name, graph, speed.
    QLinearGradient sky(0, 78, 0, 465);
    // The 0.55 and 0.56 stops make a hard edge at about y 291 (78 + 0.555 × 387), where the two
    // white lines drawn next meet at (347, 290).
    sky.setColorAt(0, QColor(0x5b, 0x78, 0x99));
    sky.setColorAt(0.55, QColor(0xa9, 0xb7, 0xc4));
    sky.setColorAt(0.56, QColor(0x3b, 0x3d, 0x40));
    sky.setColorAt(1, QColor(0x24, 0x25, 0x27));
    p.fillRect(QRect(3, 78, 688, 387), sky);
    p.setPen(QPen(QColor(0xe8, 0xe8, 0xe0), 3));
    p.drawLine(347, 290, 300, 464);
    p.drawLine(347, 290, 400, 464);
    DrawLabel(p, QRectF(14, 440, 300, 18), QStringLiteral("2026/03/14 08:20:41   52 km/h"), TextFont(13, QFont::Bold),
              Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    Slider(p, book, QRect(30, 474, 391, 20), 209, 210, 213, 0.37);
    Slider(p, book, QRect(477, 544, 179, 15), 267, 215, 218, 0.5);
    // The fraction 50 / 99 puts this thumb at position 50 of a 0..99 range. The two sliders beside
    // it use 0.5.
    Slider(p, book, QRect(477, 582, 179, 15), 268, 216, 219, 50 / 99.0);
    Slider(p, book, QRect(477, 620, 179, 15), 266, 214, 217, 0.5);
    const QColor timeText(0x21, 0x22, 0x24);
    // Both time labels use their own bitmaps under dark text, centred in a 50 x 13 box.
    LabelOn(p, book, QPoint(40, 494), 293, QSize(50, 13), QStringLiteral("00:00:41"), timeText, 16, Qt::AlignCenter);
    LabelOn(p, book, QPoint(364, 494), 294, QSize(50, 13), QStringLiteral("00:01:00"), timeText, 16, Qt::AlignCenter);
    LabelOn(p, book, QPoint(255, 57), 312, QSize(200, 15), QStringLiteral("  20260314_082022_NOR_F.MP4"),
            QColor(0x92, 0x92, 0x92));
    Keyed(p, QPoint(41, 531), MockGraph(book), qRgb(0, 255, 0));
    // The read-out is built apart on a 30 x 15 black ground. The digits 0, 5 and 2 are drawn 10 px
    // apart, from images 321 + digit with their green keyed out, to match the 52 km/h in the
    // overlay text.
    QImage readout(30, 15, QImage::Format_RGB32);
    readout.fill(Qt::black);
    {
        QPainter rp(&readout);
        const int digits[3] = {0, 5, 2};
        for (int i = 0; i < 3; ++i)
            Keyed(rp, QPoint(10 * i, 0), Img(book, 321 + digits[i]), qRgb(0, 255, 0));
    }
    Keyed(p, QPoint(865, 641), readout, qRgb(0, 255, 0));
    MockList(p, book, QRect(695, 126, 308, 509));
    return out;
}

QImage MockSettings(const ArtBook& book, bool kx2)
{
    QImage out = Img(book, 227).convertToFormat(QImage::Format_RGB32);
    QPainter p(&out);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.drawImage(QPoint(530, 12), Img(book, 335));
    p.drawImage(QPoint(566, 12), Img(book, 229));
    // On the kx2 picture the tab row starts at x 213 instead of 2 and its first tab uses another
    // image. The side column then gets the two camera buttons and their captions.
    const int first = kx2 ? 213 : 2;
    const int tabs[6][2] = {{kx2 ? 474 : 234, 0}, {235, 67}, {246, 133}, {243, 199}, {249, 265}, {255, 331}};
    for (const auto& t : tabs)
        p.drawImage(QPoint(first + t[1], 48), Img(book, t[0]));
    const QColor caption(0xab, 0xab, 0xab);
    if (kx2) {
        p.drawImage(QPoint(3, 48), Img(book, 468));
        p.drawImage(QPoint(3, 72), Img(book, 469));
        DrawLabel(p, QRectF(5, 48, 206, 24), QStringLiteral("  Front camera settings"), ControlFont(17, true),
                  Qt::white);
        DrawLabel(p, QRectF(5, 72, 206, 24), QStringLiteral("  Rear camera settings"), ControlFont(17, true), caption);
    }
    DrawLabel(p, QRectF(14, 108, 200, 20), QStringLiteral("Date/Time Settings"), ControlFont(17, true),
              QColor(247, 58, 8), Qt::AlignLeft | Qt::AlignVCenter);
    // The date and time page at (3, 129).
    const QPoint o(3, 129);
    const QColor label(211, 211, 211);
    // All three helpers place their items relative to the page origin o, so the page could be
    // moved by changing o alone.
    auto heading = [&](int x, int y, int w, const QString& t) {
        DrawLabel(p, QRectF(o + QPoint(x, y), QSize(w, 18)), t, ControlFont(17, true), label,
                  Qt::AlignLeft | Qt::AlignVCenter);
    };
    auto text = [&](int x, int y, const QString& t) {
        DrawLabel(p, QRectF(o + QPoint(x, y), QSize(40, 15)), t, ControlFont(16, false), label,
                  Qt::AlignLeft | Qt::AlignVCenter);
    };
    // An edit field is its box image with text over it, grey when disabled. The two arrow images
    // sit 199 px to its right, one at the field's top and one 10 px lower.
    auto edit = [&](int x, int y, const QString& t, bool enabled) {
        p.drawImage(o + QPoint(x, y), Img(book, 295));
        DrawLabel(p, QRectF(o + QPoint(x, y), QSize(195, 19)), t, ControlFont(14, false),
                  enabled ? caption : QColor(0x6d, 0x6d, 0x6d));
        p.drawImage(o + QPoint(x + 199, y), Img(book, 448));
        p.drawImage(o + QPoint(x + 199, y + 10), Img(book, 445));
    };
    heading(14, 15, 200, QStringLiteral("Change Input"));
    text(16, 40, QStringLiteral("ON"));
    p.drawImage(o + QPoint(43, 37), Img(book, 260));
    text(87, 40, QStringLiteral("OFF"));
    p.drawImage(o + QPoint(118, 37), Img(book, 262));
    heading(14, 74, 50, QStringLiteral("Date"));
    edit(16, 99, QStringLiteral("2026/03/14"), false);
    heading(14, 136, 50, QStringLiteral("Time"));
    edit(16, 161, QStringLiteral("08:20:41"), false);
    heading(320, 15, 350, QStringLiteral("External GPS time synchronization"));
    text(322, 40, QStringLiteral("ON"));
    p.drawImage(o + QPoint(349, 37), Img(book, 262));
    text(393, 40, QStringLiteral("OFF"));
    p.drawImage(o + QPoint(424, 37), Img(book, 261));
    heading(320, 74, 350, QStringLiteral("Time zone(GMT)"));
    edit(322, 99, QStringLiteral("+09:00"), true);
    // A few controls of the other pages, to see them on the page card.
    heading(14, 220, 200, QStringLiteral("Brightness"));
    Slider(p, book, QRect(o.x() + 16, o.y() + 248, 179, 15), 263, 264, 265, 0.5);
    DrawLabel(p, QRectF(o + QPoint(211, 248), QSize(40, 15)), QStringLiteral("5"), ControlFont(16, false),
              QColor(248, 58, 10), Qt::AlignLeft | Qt::AlignVCenter);
    p.fillRect(QRect(o + QPoint(16, 290), QSize(277, 1)), QColor(71, 71, 71));
    heading(14, 305, 200, QStringLiteral("Format"));
    p.drawImage(o + QPoint(16, 334), Img(book, 442));
    DrawLabel(p, QRectF(o + QPoint(16, 334), QSize(120, 28)), QStringLiteral("Formatting"), ControlFont(17, true),
              caption);
    p.drawImage(o + QPoint(146, 334), Img(book, 443));
    DrawLabel(p, QRectF(o + QPoint(146, 334), QSize(120, 28)), QStringLiteral("Initialization"), ControlFont(17, true),
              colour::kText);
    heading(320, 220, 200, QStringLiteral("Recording Save Period"));
    p.fillRect(QRect(o + QPoint(322, 248), QSize(195, 22)), QColor(0x30, 0x30, 0x30));
    DrawLabel(p, QRectF(o + QPoint(325, 249), QSize(170, 20)), QStringLiteral("1 min"), ControlFont(14, false), caption,
              Qt::AlignLeft | Qt::AlignVCenter);
    // The drop-down arrow image sits 177 px into the 195 px wide box.
    p.drawImage(o + QPoint(322 + 177, 248), Img(book, 259));
    heading(320, 290, 200, QStringLiteral("Shutdown Timer"));
    p.drawImage(o + QPoint(322, 318), Img(book, 484));
    DrawLabel(p, QRectF(o + QPoint(322, 318), QSize(105, 19)), QStringLiteral("24:00"), ControlFont(14, false),
              caption);
    p.drawImage(o + QPoint(431, 318), Img(book, 449));
    p.drawImage(o + QPoint(431, 328), Img(book, 447));
    return out;
}

QImage MockExtended(const ArtBook& book)
{
    const int W = 1280, H = 720;
    QImage out(W, H, QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    // The sky gradient spans the full 720 px height here, so its hard edge falls at about y 396.
    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0, QColor(0x5b, 0x78, 0x99));
    sky.setColorAt(0.55, QColor(0xa9, 0xb7, 0xc4));
    sky.setColorAt(0.56, QColor(0x3b, 0x3d, 0x40));
    sky.setColorAt(1, QColor(0x24, 0x25, 0x27));
    p.fillRect(out.rect(), sky);
    // Title panel (40 high) and control panel (44 high), backgrounds stretched to the width.
    p.drawImage(QRect(0, 0, W, 40), Img(book, 270));
    p.drawImage(QPoint(W - 56, 7), Img(book, 285));
    DrawLabel(p, QRectF(28, 11, 300, 15), QStringLiteral("20260314_082022_NOR_F.MP4"), ControlFont(16, false),
              Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    // The control panel is composed in its own 44-high image and then drawn at the bottom of the
    // frame. Coordinates inside it are therefore measured from the panel's top.
    QImage panel(W, 44, QImage::Format_RGB32);
    {
        QPainter pp(&panel);
        pp.setRenderHint(QPainter::TextAntialiasing);
        pp.drawImage(QRect(0, 0, W, 44), Img(book, 269));
        // Buttons sit 8 px down. Their x positions count back from W, so they stay right-aligned
        // if W changes.
        const int y = 44 - 36;
        const struct {
            int id, x;
        } buttons[] = {{308, W - 93},  {288, W - 57},  {206, W - 550}, {191, W - 514},
                       {197, W - 465}, {203, W - 416}, {194, W - 380}};
        for (const auto& b : buttons)
            pp.drawImage(QPoint(b.x, y), Img(book, b.id));
        pp.drawImage(QPoint(W - 319, 44 - 32), Img(book, 303));
        // The seek slider is W - 599 = 681 px wide, starting 20 px in from the left.
        Slider(pp, book, QRect(20, 44 - 39, W - 599, 20), 306, 307, 213, 0.37);
        Slider(pp, book, QRect(W - 291, 44 - 31, 181, 15), 296, 297, 219, 0.5);
        const QColor timeText(0x21, 0x22, 0x24);
        LabelOn(pp, book, QPoint(20, 44 - 19), 278, QSize(50, 13), QStringLiteral("00:00:41"), timeText, 16,
                Qt::AlignCenter);
        LabelOn(pp, book, QPoint(W - 628, 44 - 19), 278, QSize(50, 13), QStringLiteral("00:01:00"), timeText, 16,
                Qt::AlignCenter);
    }
    p.drawImage(QPoint(0, H - 44), panel);
    return out;
}

QImage ContactSheet(const ArtBook& book)
{
    const int width = 1240, pad = 12, labelH = 14;
    std::vector<std::pair<const SkinEntry*, QSize>> tiles;
    for (const auto& e : book.Entries()) {
        // Entries more than 400 wide or 120 high are left off the sheet. Those up to 80 x 60 are
        // drawn at twice their size.
        if (e.size.width() > 400 || e.size.height() > 120)
            continue;  // backgrounds and long channels have their own pictures
        const int zoom = e.size.width() <= 80 && e.size.height() <= 60 ? 2 : 1;
        tiles.push_back({&e, e.size * zoom});
    }
    // Shelf layout.
    int x = pad, y = pad, shelf = 0;
    std::vector<QPoint> at;
    // Shelf packing: tiles go left to right with a 12 px gap, each at least 34 px wide so its id
    // label fits. A tile that would pass x 1228 starts a new shelf, below the tallest tile so far
    // plus the label row and padding.
    for (const auto& [e, size] : tiles) {
        const int w = std::max(size.width(), 34);
        if (x + w > width - pad) {
            x = pad;
            y += shelf + labelH + pad;
            shelf = 0;
        }
        at.push_back({x, y});
        x += w + pad;
        shelf = std::max(shelf, size.height());
    }
    // The height covers the last shelf. With no tiles it comes to 12 + 0 + 14 + 12 = 38.
    QImage out(width, y + shelf + labelH + pad, QImage::Format_RGB32);
    out.fill(QColor(0x3a, 0x3c, 0x40));
    QPainter p(&out);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (size_t i = 0; i < tiles.size(); ++i) {
        const auto& [e, size] = tiles[i];
        // Images are stretched to the tile size, so a zoom-2 tile is drawn at double size.
        p.drawImage(QRect(at[i], size), Img(book, e->id));
        DrawLabel(p, QRectF(at[i].x() - 4, at[i].y() + size.height() + 1, std::max(size.width(), 34) + 8, labelH),
                  QString::number(e->id), TextFont(10, QFont::Bold), QColor(0xe0, 0xe0, 0xe0));
    }
    return out;
}

}  // namespace

// Creates the folder and any missing parents, renders all six pictures, and then saves them in
// order. The file type comes from each name's .png suffix. The first failure puts a message in
// *error and returns false, leaving any files already saved in place.
bool WritePreviews(const QString& dir, const ArtBook& book, QString* error)
{
    if (!QDir().mkpath(dir)) {
        *error = QStringLiteral("cannot create %1").arg(dir);
        return false;
    }
    const std::pair<const char*, QImage> pictures[] = {
        {"contact_sheet.png", ContactSheet(book)},           {"mock_main.png", MockMain(book)},
        {"mock_main_background.png", Img(book, 129)},        {"mock_settings.png", MockSettings(book, false)},
        {"mock_settings_kx2.png", MockSettings(book, true)}, {"mock_extended.png", MockExtended(book)},
    };
    for (const auto& [name, image] : pictures) {
        const QString path = QDir(dir).filePath(QString::fromLatin1(name));
        if (!image.save(path)) {
            *error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
    }
    return true;
}

}  // namespace skingen
