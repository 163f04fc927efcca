/*
 * Converts paths between file-system bytes and QString: ASCII paths map byte for byte, and any
 * other path goes through EscapedPath so PathBytes gives the same bytes back.
 */
#include "catalogue/path_text.h"

#include "catalogue/recording_texts.h"

namespace korvi::catalogue {

QString PathText(const std::string& path)
{
    if (IsAscii(path))
        return QString::fromLatin1(path);
    const std::u16string text = EscapedPath(path);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::string PathBytes(const QString& text)
{
    return UnescapedPath(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())));
}

}  // namespace korvi::catalogue
