/*
 * Holds one process-wide set of text tables, one per language, filled by LoadWords from
 * tab-separated files and read by Word in the language chosen with SetWordLanguage. Word also
 * raises a flag that TakeWordsUsed reads and clears, and keeps the first missing lookup as the
 * error text. LoadWords must run before Word can find anything.
 */
#include "words.h"

#include <QFile>
#include <map>
#include <utility>

namespace skingen {

namespace {

struct State {
    std::map<int, std::map<int, QString>> tables;  // language -> id -> text
    int language = 1033;
    bool used = false;
    QString error;
};

State& Words_()
{
    static State state;
    return state;
}

// Turns backslash-n into a newline and backslash-t into a tab, and keeps any other escaped
// character as itself, so "a\\b" gives "a\b"; a lone trailing backslash stays.
QString Unescaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\\') || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const QChar next = text[++i];
        out += next == QLatin1Char('n') ? QChar('\n') : next == QLatin1Char('t') ? QChar('\t') : next;
    }
    return out;
}

}  // namespace

const std::vector<Language>& Languages()
{
    static const std::vector<Language> languages = {{1033, "en"}, {1041, "ja"}, {1042, "ko"}, {1049, "ru"}};
    return languages;
}

bool LoadWords(const QString& dir, QString* error)
{
    for (const Language& l : Languages()) {
        QFile file(dir + QStringLiteral("/%1.txt").arg(QLatin1String(l.file)));
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1").arg(file.fileName());
            return false;
        }
        auto& table = Words_().tables[l.langId];
        for (const QByteArray& raw : file.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).remove(QLatin1Char('\r'));
            const qsizetype tab = line.indexOf(QLatin1Char('\t'));
            bool numeric = false;
            const int id = line.left(tab).toInt(&numeric);
            // A line needs a number before its first tab; a repeated id keeps the later line's
            // text.
            if (tab > 0 && numeric)
                table[id] = Unescaped(line.mid(tab + 1));
        }
    }
    return true;
}

void SetWordLanguage(int langId) { Words_().language = langId; }

QString Word(int id)
{
    State& s = Words_();
    s.used = true;
    // operator[] creates an empty table for an unloaded language, so every lookup in it reports
    // missing.
    const auto& table = s.tables[s.language];
    const auto it = table.find(id);
    if (it != table.end())
        return it->second;
    if (s.error.isEmpty())
        s.error = QStringLiteral("string %1 is missing in language %2").arg(id).arg(s.language);
    return {};
}

QString Words(const QString& param)
{
    bool numeric = false;
    // "@12" looks up 12, while "@x" or "12" come back unchanged.
    const int id = param.startsWith(QLatin1Char('@')) ? param.mid(1).toInt(&numeric) : 0;
    return numeric ? Word(id) : param;
}

bool TakeWordsUsed() { return std::exchange(Words_().used, false); }

QString WordError() { return Words_().error; }

}  // namespace skingen
