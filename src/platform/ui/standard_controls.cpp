// The factories that let dialog templates name the platform controls: "button", "static",
// "edit", "combobox", "slider", "listview" and "monthcal", each with its own style names.
#include "platform/ui/cbutton.h"
#include "platform/ui/ccombobox.h"
#include "platform/ui/cedit.h"
#include "platform/ui/cmfclistctrl.h"
#include "platform/ui/csliderctrl.h"
#include "platform/ui/cstatic.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/month_cal_ctrl.h"

#include <utility>

namespace korvi::ui {

namespace {

using StyleNames = std::initializer_list<std::pair<const char*, DWORD>>;

// Starts from the generic style names turned into bits, plus WS_CHILD, then ORs in the bit of each
// kind-specific name the template lists. For example, a button listing "autocheckbox" becomes
// WS_CHILD | BS_AUTOCHECKBOX. The names belong to the kind they are given for: "center" is
// SS_CENTER on a static but ES_CENTER on an edit.
DWORD Bits(const ControlTemplate& control, StyleNames names)
{
    DWORD style = StyleBitsFromNames(control.styles) | WS_CHILD;
    for (const auto& [name, bit] : names) {
        if (control.HasStyle(QLatin1String(name)))
            style |= bit;
    }
    return style;
}

// The control is made with new and is not deleted here. The template's rect, id and text go
// straight to CreateEx.
template <typename Control>
CWnd* Make(CWnd* parent, const ControlTemplate& control, DWORD style)
{
    auto* wnd = new Control();
    wnd->CreateEx(style, control.rect, parent, control.id, control.text);
    return wnd;
}

}  // namespace

// Each factory is keyed by the kind name that a template's control gives. Only the names listed
// for that kind add bits of their own.
void RegisterStandardControls()
{
    // Push, check, radio, group and owner-drawn buttons are all one kind, told apart only by their
    // style bits.
    RegisterControlFactory("button", [](CWnd* parent, const ControlTemplate& c) {
        return Make<CButton>(parent, c,
                             Bits(c, {{"defpushbutton", BS_DEFPUSHBUTTON},
                                      {"checkbox", BS_CHECKBOX},
                                      {"autocheckbox", BS_AUTOCHECKBOX},
                                      {"radiobutton", BS_RADIOBUTTON},
                                      {"groupbox", BS_GROUPBOX},
                                      {"autoradiobutton", BS_AUTORADIOBUTTON},
                                      {"ownerdraw", BS_OWNERDRAW}}));
    });
    // Alignment, image and click-notification styles for static text and pictures.
    RegisterControlFactory("static", [](CWnd* parent, const ControlTemplate& c) {
        return Make<CStatic>(parent, c,
                             Bits(c, {{"center", SS_CENTER},
                                      {"right", SS_RIGHT},
                                      {"blackrect", SS_BLACKRECT},
                                      {"bitmap", SS_BITMAP},
                                      {"notify", SS_NOTIFY},
                                      {"centerimage", SS_CENTERIMAGE}}));
    });
    // Alignment, multi-line, scrolling and input-restriction styles for edit fields.
    RegisterControlFactory("edit", [](CWnd* parent, const ControlTemplate& c) {
        return Make<CEdit>(parent, c,
                           Bits(c, {{"center", ES_CENTER},
                                    {"right", ES_RIGHT},
                                    {"multiline", ES_MULTILINE},
                                    {"password", ES_PASSWORD},
                                    {"autovscroll", ES_AUTOVSCROLL},
                                    {"autohscroll", ES_AUTOHSCROLL},
                                    {"readonly", ES_READONLY},
                                    {"number", ES_NUMBER}}));
    });
    // "dropdown" and "dropdownlist" are separate names that map to separate bits.
    RegisterControlFactory("combobox", [](CWnd* parent, const ControlTemplate& c) {
        return Make<CComboBox>(parent, c,
                               Bits(c, {{"dropdown", CBS_DROPDOWN},
                                        {"dropdownlist", CBS_DROPDOWNLIST},
                                        {"ownerdrawfixed", CBS_OWNERDRAWFIXED},
                                        {"hasstrings", CBS_HASSTRINGS}}));
    });
    // A slider has just one own name; without "vert" it gets no orientation bit at all.
    RegisterControlFactory("slider", [](CWnd* parent, const ControlTemplate& c) {
        return Make<CSliderCtrl>(parent, c, Bits(c, {{"vert", TBS_VERT}}));
    });
    // Report-view styles for the list control.
    RegisterControlFactory("listview", [](CWnd* parent, const ControlTemplate& c) {
        return Make<CMFCListCtrl>(parent, c,
                                  Bits(c, {{"report", LVS_REPORT},
                                           {"singlesel", LVS_SINGLESEL},
                                           {"showselalways", LVS_SHOWSELALWAYS},
                                           {"ownerdrawfixed", LVS_OWNERDRAWFIXED},
                                           {"alignleft", LVS_ALIGNLEFT},
                                           {"nocolumnheader", LVS_NOCOLUMNHEADER}}));
    });
    // The month calendar has no names of its own, so it gets only the generic bits plus WS_CHILD.
    // Its CreateEx is called directly, so CMonthCalCtrl::Create is not used here.
    RegisterControlFactory(
        "monthcal", [](CWnd* parent, const ControlTemplate& c) { return Make<CMonthCalCtrl>(parent, c, Bits(c, {})); });
}

}  // namespace korvi::ui
