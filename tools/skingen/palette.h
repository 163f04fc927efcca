// The skin's colours and type: one dark graphite theme with a single orange accent, shared by
// every image so that buttons cropped from a background meet it without a seam.
#pragma once
#include <QColor>
#include <QFont>
#include <QString>

namespace skingen {

namespace colour {
inline const QColor kWindow{0x11, 0x12, 0x14};    // window ground between cards
inline const QColor kTitle{0x1a, 0x1b, 0x1e};     // title bars, map strip, extended title panel
inline const QColor kBar{0x1d, 0x1e, 0x22};       // transport bar and extended control panel
inline const QColor kCard{0x18, 0x19, 0x1c};      // cards: graph, sliders, file list, settings pages
inline const QColor kHeader{0x1f, 0x20, 0x24};    // list header row, tab row
inline const QColor kBorder{0x2a, 0x2c, 0x31};    // card outlines
inline const QColor kHairline{0x24, 0x26, 0x2a};  // separators inside cards
inline const QColor kFace{0x20, 0x22, 0x26};      // resting face of filter and push buttons
inline const QColor kHover{0x2b, 0x2d, 0x33};     // hovered face
inline const QColor kSunken{0x11, 0x12, 0x15};    // pressed face
inline const QColor kTrack{0x30, 0x32, 0x38};     // slider channel
inline const QColor kText{0xea, 0xeb, 0xed};
inline const QColor kText2{0xa6, 0xa9, 0xaf};   // icons and captions at rest
inline const QColor kMuted{0x6c, 0x70, 0x78};   // marks and outlines, never text
inline const QColor kSubtle{0x8e, 0x91, 0x99};  // quiet text: at least 4.5 : 1 on every ground of the skin
inline const QColor kDim{0x45, 0x48, 0x4e};
inline const QColor kAccent{0xf7, 0x4a, 0x1a};  // near the list's playing-row colour
inline const QColor kAccentHi{0xff, 0x7a, 0x45};
inline const QColor kAccentLo{0xc2, 0x36, 0x0f};
inline const QColor kKnob{0xee, 0xef, 0xf1};        // slider knobs: never pure white (their key)
inline const QColor kList{0x21, 0x21, 0x21};        // the list control's own fill
inline const QColor kScrollFill{0x0d, 0x0e, 0x0f};  // the skinned scroll bar's own fill
inline const QColor kKindNormal{0x43, 0xb5, 0x81};
inline const QColor kKindEvent{0xf0, 0x47, 0x47};
inline const QColor kKindMotion{0xfa, 0xa6, 0x1a};
inline const QColor kTrace{187, 45, 9};  // the G-sensor trace pen the program uses
}  // namespace colour

// Text in the artwork: Noto Sans CJK KR (its Latin is a clean screen sans), sized in pixels.
QFont TextFont(int pixelSize, QFont::Weight weight = QFont::Normal, qreal letterSpacing = 0);

// Same colour with alpha in 0..1.
inline QColor WithAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(alpha);
    return c;
}

// a over b at amount t (0 = b, 1 = a), opaque.
inline QColor Mix(const QColor& a, const QColor& b, qreal t)
{
    return QColor::fromRgbF(a.redF() * t + b.redF() * (1 - t), a.greenF() * t + b.greenF() * (1 - t),
                            a.blueF() * t + b.blueF() * (1 - t));
}

}  // namespace skingen
