// The looks of the main window's skinned buttons: five bitmaps in SetBitmaps order (normal,
// pressed, hovered, disabled, focused) and a tooltip that stays English in every language. The
// file list panel's buttons are their twins and look the same.
#pragma once
#include "platform/sys/win_types.h"

#include <span>

class CRyxSkinButton;

namespace korvi::app {

struct ButtonLook {
    UINT id;  // the main window's control
    UINT bitmaps[5];
    const char* tooltip;  // null: none
};

std::span<const ButtonLook> MainWindowButtonLooks();
// Null for a control that is no skinned button of the main window.
const ButtonLook* MainWindowButtonLook(UINT id);
// Bitmaps, tooltip and an empty text.
void DressButton(CRyxSkinButton& button, const ButtonLook& look);

}  // namespace korvi::app
