/*
 * Turns a dialog template's JSON into DialogTemplate and ControlTemplate values, and builds each
 * control as a child window. LoadDialogTemplate reads the resource file for an id and hands its
 * bytes to ParseDialogTemplate. Lists of style names become window style bits through
 * StyleBitsFromNames. CreateTemplateControl looks up the control's class in a process-wide factory
 * table, which RegisterControlFactory fills and which RegisterStandardControls fills on the first
 * call; a class with no factory falls back to a plain CWnd.
 */
#include "platform/ui/dialog_template.h"

#include "platform/ui/cwnd.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>

namespace korvi::ui {

namespace {

std::map<QString, ControlFactory>& Factories()
{
    // A function-local static, so the table exists before any registration, whatever order static
    // objects are initialised in.
    static std::map<QString, ControlFactory> factories;
    return factories;
}

// Entries that are not strings become empty strings, and a missing or non-array value gives an
// empty list.
QStringList Strings(const QJsonValue& value)
{
    QStringList out;
    for (const auto& v : value.toArray())
        out << v.toString();
    return out;
}

}  // namespace

DWORD StyleBitsFromNames(const QStringList& names)
{
    DWORD style = 0;
    static const std::pair<const char*, DWORD> bits[] = {
        {"popup", WS_POPUP},     {"child", WS_CHILD},     {"visible", WS_VISIBLE},           {"disabled", WS_DISABLED},
        {"caption", WS_CAPTION}, {"border", WS_BORDER},   {"tabstop", WS_TABSTOP},           {"group", WS_GROUP},
        {"vscroll", WS_VSCROLL}, {"hscroll", WS_HSCROLL}, {"clipchildren", WS_CLIPCHILDREN},
    };
    // Names not in the table add nothing, so control-specific names pass through harmlessly; for
    // example ["visible", "tabstop"] gives WS_VISIBLE | WS_TABSTOP.
    for (const auto& [name, bit] : bits) {
        if (names.contains(QLatin1String(name)))
            style |= bit;
    }
    return style;
}

DWORD DialogTemplate::WindowStyle() const { return StyleBitsFromNames(styles); }

std::optional<DialogTemplate> ParseDialogTemplate(UINT id, const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // Malformed JSON, or a root that is not an object, yields no template; a missing width or
    // height reads as 0.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject root = doc.object();
    DialogTemplate t;
    t.id = id;
    t.size = CSize(root.value("width").toInt(), root.value("height").toInt());
    t.styles = Strings(root.value("style"));
    t.caption = root.value("caption").toString();
    for (const auto& c : root.value("controls").toArray()) {
        const QJsonObject o = c.toObject();
        const QJsonArray r = o.value("rect").toArray();
        // A control whose rect is not exactly four values rejects the whole template, not just
        // that control.
        if (r.size() != 4)
            return std::nullopt;
        ControlTemplate control;
        control.className = o.value("class").toString();
        control.id = static_cast<UINT>(o.value("id").toInt());
        // The rect is x, y, width, height; for example [10, 20, 100, 30] becomes left 10, top 20,
        // right 110, bottom 50.
        control.rect = CRect(CPoint(r[0].toInt(), r[1].toInt()), CSize(r[2].toInt(), r[3].toInt()));
        control.text = o.value("text").toString();
        control.styles = Strings(o.value("style"));
        t.controls.push_back(control);
    }
    return t;
}

std::optional<DialogTemplate> LoadDialogTemplate(UINT id)
{
    QFile file(QStringLiteral(":/dialogs/%1.json").arg(id));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ParseDialogTemplate(id, file.readAll());
}

void RegisterControlFactory(const QString& className, ControlFactory factory)
{
    // A later registration under the same class name replaces the earlier factory.
    Factories()[className] = std::move(factory);
}

CWnd* CreateTemplateControl(CWnd* parent, const ControlTemplate& control)
{
    // The static's initialiser runs RegisterStandardControls once, on the first call, before any
    // lookup.
    static const bool registered = (RegisterStandardControls(), true);
    (void)registered;
    auto it = Factories().find(control.className);
    if (it != Factories().end())
        return it->second(parent, control);
    // A class without a factory is a plain window the program paints or binds itself.
    auto* wnd = new CWnd();
    // WS_CHILD is always added, whatever the template's style list says.
    wnd->CreateEx(StyleBitsFromNames(control.styles) | WS_CHILD, control.rect, parent, control.id, control.text);
    return wnd;
}

}  // namespace korvi::ui
