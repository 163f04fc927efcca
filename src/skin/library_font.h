// The library's fonts: CreateFontW(height, 0, 0, 0, weight, 0, 0, 0, character set, 0, 0, 0, 0,
// "맑은 고딕"), with the underline that the transparent static may add.
#pragma once
#include "platform/ui/gdi_objects.h"

namespace korvi::skin {

inline const QString& LibraryFace()
{
    static const QString face = QString::fromUtf8("맑은 고딕");
    return face;
}

inline BOOL CreateLibraryFont(CFont& font, int height, int weight, BYTE charSet, BYTE underline = 0)
{
    return font.CreateFont(height, 0, 0, 0, weight, 0, underline, 0, charSet, 0, 0, 0, 0, LibraryFace());
}

// Tooltips of the skinned controls: the library's face on the skin's dark ground, in its accent.
constexpr COLORREF kTipBackground = RGB(0x1f, 0x20, 0x24);
constexpr COLORREF kTipText = RGB(0xff, 0x7a, 0x45);

inline const CFont& TipFont()
{
    static CFont font;
    if (!font.IsCreated())
        CreateLibraryFont(font, 13, FW_NORMAL, HANGEUL_CHARSET);
    return font;
}

}  // namespace korvi::skin
