/*
 * Holds one constant table of the main window's skinned-button looks and three ways into it.
 * MainWindowButtonLooks returns the whole table as a span, MainWindowButtonLook searches it by
 * control id, and DressButton applies one look to a button. The table is static and const, so
 * pointers and spans into it stay valid for the whole run.
 */
#include "app/main_window_button_looks.h"

#include "app/main_window_ids.h"
#include "skin/ryx_skin_button.h"

#include <algorithm>

namespace korvi::app {

namespace {

const ButtonLook kLooks[] = {
    {IDC_MINIMIZE, {136, 138, 137, 136, 136}, "Minimize"},
    {IDC_CLOSE, {130, 132, 131, 130, 130}, "Close"},
    {IDC_SETTINGS, {133, 135, 134, 133, 133}, "Settings"},
    {IDC_REWIND, {206, 208, 207, 206, 206}, "Rewind"},
    {IDC_FORWARD, {191, 193, 192, 191, 191}, "Forward"},
    {IDC_PLAY, {200, 202, 201, 200, 200}, "Play"},
    {IDC_PREV, {203, 205, 204, 203, 203}, "Prev"},
    {IDC_NEXT, {194, 196, 195, 194, 194}, "Next"},
    {IDC_FLIP, {145, 147, 146, 145, 145}, "Flip"},
    {IDC_MIRROR, {462, 464, 463, 462, 462}, "Mirror"},
    {IDC_CAPTURE, {139, 141, 140, 139, 139}, "Capture"},
    {IDC_EXTEND, {142, 144, 143, 142, 142}, "Extend"},
    {IDC_FOLDER, {313, 315, 314, 313, 313}, "Folder"},
    {IDC_CALENDAR, {148, 150, 149, 148, 148}, "Calendar"},
    {IDC_SAVE, {154, 156, 155, 154, 154}, "Save"},
    {IDC_DELETE, {151, 153, 152, 151, 151}, "Delete"},
    {IDC_CHECK_ALL, {451, 453, 452, 451, 451}, "Delete"},
    {IDC_KIND_ALL, {164, 166, 165, 164, 164}, "A"},
    {IDC_KIND_NORMAL, {173, 175, 174, 173, 173}, "N"},
    {IDC_KIND_EVENT, {167, 169, 168, 167, 167}, "E"},
    {IDC_KIND_MOTION, {170, 172, 171, 170, 170}, "M"},
    {IDC_CAMERA_ALL, {164, 166, 165, 164, 164}, "A"},
    {IDC_CAMERA_FRONT, {456, 458, 457, 456, 456}, "F"},
    {IDC_CAMERA_REAR, {459, 461, 460, 459, 459}, "R"},
    {IDC_MAP, {160, 163, 161, 160, 160}, ""},
    {IDC_MAP_CLOSE, {280, 282, 281, 280, 280}, "Map Close"},
    // Disabled, the mute button shows its pressed image.
    {IDC_MUTE, {223, 225, 224, 225, 223}, "Volume"},
    // The web link shows a hovered and a pressed look like every other button.
    {IDC_WEB_LINK, {455, 486, 485, 455, 455}, nullptr},
};

}  // namespace

std::span<const ButtonLook> MainWindowButtonLooks() { return kLooks; }

const ButtonLook* MainWindowButtonLook(UINT id)
{
    const auto it =
        std::find_if(std::begin(kLooks), std::end(kLooks), [id](const ButtonLook& l) { return l.id == id; });
    // The first entry with the id wins; an id absent from the table gives null, which callers must
    // test before dressing a button.
    return it == std::end(kLooks) ? nullptr : &*it;
}

void DressButton(CRyxSkinButton& button, const ButtonLook& look)
{
    // The five ids go to SetBitmaps by position, so only the column order of the table ties each
    // image to its button state.
    button.SetBitmaps(look.bitmaps[0], look.bitmaps[1], look.bitmaps[2], look.bitmaps[3], look.bitmaps[4]);
    // A null tooltip leaves the button's tooltip untouched.
    if (look.tooltip)
        button.SetTooltipText(QString::fromLatin1(look.tooltip));
    // Any text the control held is cleared, so only the bitmaps show.
    button.SetWindowText(QString());
}

}  // namespace korvi::app
