// Dialog templates: our own data in resources/dialogs/<id>.json, built into the program.
//
//   { "width": 1022, "height": 682, "style": ["popup"], "caption": "...",
//     "controls": [ { "class": "button", "id": 1001, "rect": [x, y, w, h], "text": "...",
//                     "style": ["visible", "tabstop"] } ] }
//
// Positions and sizes are client pixels. Style names: popup, child, visible, disabled, caption,
// border, tabstop, group, and control-specific names that the control's factory reads.
#pragma once
#include "platform/sys/win_types.h"
#include "platform/ui/geometry.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class CWnd;

namespace korvi::ui {

struct ControlTemplate {
    QString className;
    UINT id = 0;
    CRect rect;
    QString text;
    QStringList styles;
    bool HasStyle(const QString& name) const { return styles.contains(name); }
};

struct DialogTemplate {
    UINT id = 0;
    CSize size;
    QStringList styles;
    QString caption;
    std::vector<ControlTemplate> controls;
    DWORD WindowStyle() const;
};

// Null when the program has no template of that id or it cannot be read.
std::optional<DialogTemplate> LoadDialogTemplate(UINT id);
std::optional<DialogTemplate> ParseDialogTemplate(UINT id, const QByteArray& json);

// Makes the control a template names, as a child of `parent`, and returns the window that
// stands for it until the program binds its own class to it (SubclassDlgItem). The dialog owns
// the returned object.
using ControlFactory = std::function<CWnd*(CWnd* parent, const ControlTemplate& control)>;
void RegisterControlFactory(const QString& className, ControlFactory factory);
CWnd* CreateTemplateControl(CWnd* parent, const ControlTemplate& control);

DWORD StyleBitsFromNames(const QStringList& names);

// Registers "button", "static", "edit", "combobox", "slider", "listview" and "monthcal"; done
// once, before the first template control is made.
void RegisterStandardControls();

}  // namespace korvi::ui
