// Names put into XML and JSON exports. File names on Linux are arbitrary bytes; the documents
// must stay well-formed whatever they hold, so invalid UTF-8 becomes U+FFFD and control
// characters that XML forbids are dropped.
#pragma once
#include <string>
#include <string_view>

namespace korvi::telemetry {

// Valid UTF-8 for the text, every bad byte replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

// Element content or attribute value for XML 1.0.
std::string XmlText(std::string_view text);

// A JSON string literal, quotes included.
std::string JsonString(std::string_view text);

}  // namespace korvi::telemetry
