/*
 * Loads the per-language string tables from Qt resources on first use and caches each one. It
 * parses "id<TAB>text" lines and unescapes the text.
 */
#include "platform/ui/string_table.h"

#include <QFile>
#include <QHash>
#include <vector>

namespace korvi::ui {

namespace {

// "a\nb" becomes a, newline, b. A doubled backslash becomes a single one, an unknown escape such
// as "\x" keeps just "x", and a backslash at the very end stays as it is.
QString Unescape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text[++i];
            if (next == QLatin1Char('n'))
                out += QLatin1Char('\n');
            else if (next == QLatin1Char('t'))
                out += QLatin1Char('\t');
            else
                out += next;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Only these four language ids have a file; any other id returns null, so lookups give an empty
// string.
const char* FileFor(LANGID language)
{
    switch (language) {
    case 1033: return "en";
    case 1041: return "ja";
    case 1042: return "ko";
    case 1049: return "ru";
    default: return nullptr;
    }
}

}  // namespace

std::vector<StringTableEntry> ParseStringTable(const QByteArray& contents)
{
    std::vector<StringTableEntry> entries;
    for (const QByteArray& rawLine : contents.split('\n')) {
        QByteArray line = rawLine;
        // Removes the carriage return of CRLF files.
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype tab = line.indexOf('\t');
        // A line with no tab, or one that starts with a tab, has no id and is skipped.
        if (tab <= 0)
            continue;
        bool ok = false;
        // Ids that are not unsigned decimal numbers drop the line.
        const UINT id = line.left(tab).toUInt(&ok);
        if (!ok)
            continue;
        entries.push_back({id, Unescape(QString::fromUtf8(line.mid(tab + 1)))});
    }
    return entries;
}

QString LoadResourceString(UINT id, LANGID language)
{
    // The cache is per language. A missing resource is cached as an empty table, so it is never
    // read again.
    static QHash<LANGID, QHash<UINT, QString>> tables;
    const char* file = FileFor(language);
    if (!file)
        return {};
    auto it = tables.find(language);
    if (it == tables.end()) {
        QHash<UINT, QString> table;
        QFile in(QStringLiteral(":/strings/%1.txt").arg(QLatin1String(file)));
        if (in.open(QIODevice::ReadOnly)) {
            // When an id appears twice, insert overwrites the first entry, so the later line wins.
            for (auto& entry : ParseStringTable(in.readAll()))
                table.insert(entry.id, entry.text);
        }
        it = tables.insert(language, table);
    }
    return it->value(id);
}

}  // namespace korvi::ui
