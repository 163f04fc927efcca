// Reading the skin inventory table.
#include "inventory.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <set>

namespace skingen {

// Returns the text before the first blank of art, e.g. "chip" for "chip tone=accent".
QString SkinEntry::Kind() const { return art.section(QLatin1Char(' '), 0, 0); }

// Word 0 is the kind and is skipped. For "chip text=KORVI website tone=accent", Param("text")
// collects "KORVI" and then "website", and stops at "tone=". Only the first occurrence of a name
// counts. "name=" returns an empty string, not the fallback.
QString SkinEntry::Param(const QString& name, const QString& fallback) const
{
    // Words without '=' continue the previous value, so "text=KORVI website" is one value.
    const QStringList words = art.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString current;
    QString value;
    bool found = false;
    for (int i = 1; i < words.size(); ++i) {
        const int eq = words[i].indexOf(QLatin1Char('='));
        // A word that starts with '=' has eq 0, so it is treated as a continuation word rather
        // than a new name.
        if (eq > 0) {
            if (found)
                break;
            current = words[i].left(eq);
            if (current == name) {
                found = true;
                value = words[i].mid(eq + 1);
            }
        } else if (found) {
            value += QLatin1Char(' ') + words[i];
        }
    }
    return found ? value : fallback;
}

// Any key other than these three names yields nullopt, the same as "none". ReadInventory relies on
// this to reject unknown keys.
std::optional<QColor> SkinEntry::KeyColour() const
{
    if (key == QLatin1String("magenta"))
        return QColor(255, 0, 255);
    if (key == QLatin1String("green"))
        return QColor(0, 255, 0);
    if (key == QLatin1String("white"))
        return QColor(255, 255, 255);
    return std::nullopt;
}

bool SkinEntry::CarriesWords() const
{
    // "=@" anywhere in art counts, i.e. any parameter value that starts with '@'.
    return art.contains(QLatin1String("=@")) || Param(QStringLiteral("words")) == QLatin1String("1");
}

// Returns the text before the first '/', or the whole state when it has no '/'.
QString SkinEntry::BaseState() const { return state.section(QLatin1Char('/'), 0, 0); }

namespace {

// Three forms are accepted. "-" gives the default Placement (backgroundId 0, no flat colour).
// "#..." gives a flat colour. "id:x,y" with plain digits gives a background position, e.g.
// "12:40,7" becomes background 12 at (40, 7). Signs and blanks are rejected.
std::optional<Placement> ParsePlacement(const QString& text)
{
    Placement place;
    if (text == QLatin1String("-"))
        return place;
    if (text.startsWith(QLatin1Char('#'))) {
        QColor c(text);
        if (!c.isValid())
            return std::nullopt;
        place.flat = c;
        return place;
    }
    static const QRegularExpression form(QStringLiteral("^(\\d+):(\\d+),(\\d+)$"));
    const auto m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    place.backgroundId = m.captured(1).toInt();
    place.at = QPoint(m.captured(2).toInt(), m.captured(3).toInt());
    return place;
}

}  // namespace

std::optional<std::vector<SkinEntry>> ReadInventory(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot open %1").arg(path);
        return std::nullopt;
    }
    QTextStream in(&file);
    std::vector<SkinEntry> entries;
    std::set<int> seen;
    bool headerSeen = false;
    // lineNo counts every physical line, including skipped ones, so error messages point at the
    // real line of the file.
    for (int lineNo = 1; !in.atEnd(); ++lineNo) {
        const QString line = in.readLine();
        // Blank and '#' lines are skipped before the header test, so comments may come before the
        // header.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        auto fail = [&](const QString& why) {
            *error = QStringLiteral("%1:%2: %3").arg(path).arg(lineNo).arg(why);
            return std::nullopt;
        };
        // Only the first data line is tested as a header, and only when its first field is "id".
        // An "id" row further down fails as a bad id.
        if (!headerSeen) {
            headerSeen = true;
            if (f.value(0) == QLatin1String("id"))
                continue;
        }
        // A row needs exactly ten tab-separated fields, so an empty last column still needs its
        // tab.
        if (f.size() != 10)
            return fail(QStringLiteral("expected 10 columns, found %1").arg(f.size()));
        SkinEntry e;
        bool okId = false, okW = false, okH = false;
        e.id = f[0].toInt(&okId);
        e.size = QSize(f[1].toInt(&okW), f[2].toInt(&okH));
        // toInt reports failure, including overflow, through the ok flags. Each side must be 1 to
        // 4096 pixels, and ids must be positive.
        if (!okId || !okW || !okH || e.id <= 0 || e.size.isEmpty() || e.size.width() > 4096 || e.size.height() > 4096)
            return fail(QStringLiteral("bad id or size"));
        // set::insert returns false in .second for an id that is already present.
        if (!seen.insert(e.id).second)
            return fail(QStringLiteral("id %1 listed twice").arg(e.id));
        e.key = f[3];
        if (e.key != QLatin1String("none") && !e.KeyColour())
            return fail(QStringLiteral("unknown key colour '%1'").arg(e.key));
        if (f[4] != QLatin1String("yes") && f[4] != QLatin1String("no"))
            return fail(QStringLiteral("see_through must be yes or no"));
        e.seeThrough = f[4] == QLatin1String("yes");
        // A see-through image needs a key colour to be cut by.
        if (e.seeThrough && e.key == QLatin1String("none"))
            return fail(QStringLiteral("see-through image without a key colour"));
        e.state = f[5];
        const auto place = ParsePlacement(f[6]);
        if (!place)
            return fail(QStringLiteral("bad place '%1'").arg(f[6]));
        e.place = *place;
        e.art = f[7];
        e.role = f[8];
        if (e.art.isEmpty())
            return fail(QStringLiteral("no art recipe"));
        entries.push_back(std::move(e));
    }
    // A file holding only a header or comments is also an error.
    if (entries.empty()) {
        *error = QStringLiteral("%1: no rows").arg(path);
        return std::nullopt;
    }
    return entries;
}

}  // namespace skingen
