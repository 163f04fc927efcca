// Placeholder skin bitmaps, drawn in code at the sizes the controls expect, for the gallery and
// the tests until the skin artwork is built into the program. Installing them replaces nothing
// that was already loaded by a control.
#pragma once
#include "platform/sys/win_types.h"

namespace korvi::skin {

// Demo ids for the buttons of the gallery (the program's windows name their own).
constexpr UINT kDemoButtonNormal = 197;
constexpr UINT kDemoButtonHover = 198;
constexpr UINT kDemoButtonPressed = 199;
constexpr UINT kDemoButtonFocus = 200;
constexpr UINT kDemoButtonDisabled = 201;
constexpr UINT kDemoEditBackground = 202;
constexpr UINT kDemoStaticBackground = 203;
// The position slider's bitmaps.
constexpr UINT kSliderChannel = 209;
constexpr UINT kSliderFilled = 210;
constexpr UINT kSliderThumb = 213;
constexpr UINT kSliderThumbPressed = 214;
constexpr UINT kSliderThumbFocus = 215;

// Installs every placeholder: the demo buttons and slider above, the list's scroll bar and
// check glyphs (236, 238, 239, 240, 241) and the model box's faces (465, 479, 480, 481).
void InstallPlaceholderSkin();

}  // namespace korvi::skin
