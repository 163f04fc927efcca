// File paths between the window's texts and the file system. Linux paths are bytes that need not
// be UTF-8; a path kept as text (the list's hidden "Path" column, the root path) must give the
// same bytes back, so bytes that are not UTF-8 travel escaped (catalogue/recording_texts.h).
#pragma once
#include <QString>
#include <string>

namespace korvi::catalogue {

QString PathText(const std::string& path);
std::string PathBytes(const QString& text);

}  // namespace korvi::catalogue
