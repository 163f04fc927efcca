/*
 * Builds the six texts of a recording's row in column order and creates those columns. The Path
 * text is escaped by PathText, so PathBytes gives the file's bytes back.
 */
#include "catalogue/recording_row.h"

#include "catalogue/path_text.h"
#include "catalogue/recording_texts.h"
#include "platform/ui/cmfclistctrl.h"

namespace korvi::catalogue {

QStringList RecordingRowTexts(const Recording& recording)
{
    // Camera names are ASCII: those skip the decoding that other names need.
    const QString name = IsAscii(recording.name) ? QString::fromLatin1(recording.name)
                                                 : QString::fromStdString(DisplayName(recording.name));
    // This order must match the column indexes in InsertRecordingColumns; Check always starts as
    // "0".
    return {name,
            QString::fromLatin1(DateText(recording.modified)),
            QString::fromLatin1(SizeText(recording.size)),
            QStringLiteral("0"),
            PathText(recording.path),
            QString::fromLatin1(FullDateText(recording.modified))};
}

void InsertRecordingColumns(CMFCListCtrl& list)
{
    list.InsertColumn(0, QStringLiteral("Name"), LVCFMT_LEFT, 184);
    list.InsertColumn(1, QStringLiteral("Data"), LVCFMT_CENTER, 51);
    list.InsertColumn(2, QStringLiteral("Size"), LVCFMT_CENTER, 47);
    list.InsertColumn(3, QStringLiteral("Check"), LVCFMT_CENTER, 26);
    // Width 0 hides Path and Full Date while every row still carries their texts.
    list.InsertColumn(4, QStringLiteral("Path"), LVCFMT_CENTER, 0);
    list.InsertColumn(5, QStringLiteral("Full Date"), LVCFMT_CENTER, 0);
}

}  // namespace korvi::catalogue
