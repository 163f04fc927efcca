// The program's string table: one text per id in each of the four languages, built into the
// program from resources/strings/<language>.txt ("id<TAB>text", with \n, \t and \\ escapes).
#pragma once
#include "platform/sys/win_types.h"

#include <QString>
#include <vector>

namespace korvi::ui {

// The text of `id` in exactly that language; empty when the language or the id has none.
QString LoadResourceString(UINT id, LANGID language);

// Parses one table file's contents; exposed for tests.
struct StringTableEntry {
    UINT id;
    QString text;
};
std::vector<StringTableEntry> ParseStringTable(const QByteArray& contents);

}  // namespace korvi::ui
