// The art's words in the user's language. Images that carry words are drawn once per language
// from the program's own string table (resources/strings/<language>.txt), so the art and the
// program never disagree on a text; the program loads its language's set.
#pragma once
#include <QString>
#include <vector>

namespace skingen {

struct Language {
    int langId;        // the LANGID the program speaks of (1033, 1041, 1042, 1049)
    const char* file;  // its string table's name (en, ja, ko, ru)
};

// English first: its images are the default set.
const std::vector<Language>& Languages();

// Reads the four tables from `dir`; false with *error when one cannot be read.
bool LoadWords(const QString& dir, QString* error);

// The language later Word calls answer in.
void SetWordLanguage(int langId);

// Text `id` in the current language. A missing id answers "" and is remembered (WordError).
QString Word(int id);

// An art parameter's text: "@id" is string `id` of the table, anything else is itself.
QString Words(const QString& param);

// Whether Word was asked since the last call (the image being drawn carries words).
bool TakeWordsUsed();

// The first missing text met, empty when none.
QString WordError();

}  // namespace skingen
