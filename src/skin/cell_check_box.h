// CCellCheckBox: the check box of a list cell. Its text holds the value in the first character,
// "1" checked or "0" unchecked, then an optional caption. The glyph comes from skin bitmap 241
// (four 18 x 16 images, magenta transparent: unchecked, checked, and both disabled); a press on
// the glyph toggles the value, a press beside it does not.
#pragma once
#include "skin/cell_button.h"

class CCellCheckBox : public CCellButton {
public:
    static constexpr UINT kGlyphBitmap = 241;
    static constexpr int kGlyphWidth = 18;
    static constexpr int kGlyphHeight = 16;

    CCellCheckBox();

    void Initialize(CWnd* list, BOOL* enabled, const QString& text) override;
    void Draw(CDC* dc, const CRect& rect, UINT itemState) override;
    BOOL OnLButtonDown(UINT flags, CPoint point) override;
    BOOL IsChecked() const { return m_strText.startsWith(QLatin1Char('1')); }
};
