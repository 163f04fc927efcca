// The skin inventory (resources/skin/inventory.tsv): one row per bitmap id with its size, key
// colour, state, the background it sits on and the recipe that draws it.
#pragma once
#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

namespace skingen {

// Where an image sits: on a background bitmap at a point, on a flat colour, or nowhere.
struct Placement {
    int backgroundId = 0;  // 0 when not on a background
    QPoint at;
    std::optional<QColor> flat;
};

struct SkinEntry {
    int id = 0;
    QSize size;
    QString key;  // none, magenta, green, white
    bool seeThrough = false;
    QString state;
    Placement place;
    QString art;  // "kind name=value name=value ...", a value may contain blanks
    QString role;

    QString Kind() const;
    QString Param(const QString& name, const QString& fallback = {}) const;
    // The key colour as RGB; nullopt for "none".
    std::optional<QColor> KeyColour() const;
    // Drawn once per language: the art names a string ("text=@id") or draws words itself ("words=1").
    bool CarriesWords() const;
    // First word of the state: normal, hovered, pressed, checked, dropped, all or "-".
    QString BaseState() const;
};

// Reads the table; on a malformed row returns nullopt and says which row and why in *error.
std::optional<std::vector<SkinEntry>> ReadInventory(const QString& path, QString* error);

}  // namespace skingen
