#include "catalogue/recording_row.h"

#include "catalogue/path_text.h"
#include "catalogue/recording_texts.h"

namespace korvi::catalogue {

namespace {

bool IsAscii(const std::string& text)
{
    unsigned char bits = 0;
    for (char c : text)
        bits |= static_cast<unsigned char>(c);
    return bits < 0x80;
}

}  // namespace

QStringList RecordingRowTexts(const Recording& recording)
{
    // Camera names are ASCII: those skip the decoding that other names need.
    const QString name = IsAscii(recording.name) ? QString::fromLatin1(recording.name)
                                                 : QString::fromStdString(DisplayName(recording.name));
    const QString path = IsAscii(recording.path) ? QString::fromLatin1(recording.path) : PathText(recording.path);
    return {name,
            QString::fromLatin1(DateText(recording.modified)),
            QString::fromLatin1(SizeText(recording.size)),
            QStringLiteral("0"),
            path,
            QString::fromLatin1(FullDateText(recording.modified))};
}

}  // namespace korvi::catalogue
