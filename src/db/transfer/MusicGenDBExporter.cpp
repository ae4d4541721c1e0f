/*
 * Writes a table of fixed-width columns, one line per item under a header line of column names.
 * kColumns gives the names and widths for both: DoGenerateHeader pads the names with underscores,
 * DoGenerateLine fits the values in with InColumn.
 */
#include "db/transfer/MusicGenDBExporter.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "playlist/storage/StorageAttributes.h"

#include "core/ClassAttributes.h"
#include "core/DateTimeRoutines.h"

#include <cmath>

namespace {

struct TColumn {
    const char* Name;
    int Width;
};

// The order is tied to the values array in DoGenerateLine, which is matched by position; a column
// added or moved here needs the same change there.
constexpr TColumn kColumns[]
    = { { "IDENT", 10 }, { "TITEL", 40 }, { "INTERPRET", 40 }, { "KATEGORIE", 20 }, { "RAMP", 5 },
          { "IC-EOM", 8 }, { "FILENAME", 255 }, { "TT", 8 }, { "EOM_MS", 8 }, { "CHAR", 4 },
          { "I-CH", 4 }, { "O-CH", 4 }, { "SP", 2 }, { "PR", 2 }, { "AUX", 24 } };

// A value in its column: control characters (a line break would end the line) as blanks,
// cut to the width or filled up with blanks.
QString InColumn(QString iValue, int iWidth)
{
    // Replaces one character by one, so the column keeps its width.
    for (QChar& c : iValue)
        if (c.unicode() < 0x20)
            c = u' ';
    return iValue.left(iWidth).leftJustified(iWidth, u' ');
}

QString HoursMinutesSeconds(double iSeconds)
{
    return FormatTimeValue(QStringLiteral("hh:nn:ss"), false, iSeconds);
}

} // namespace

const TClassInfo& TMusicGenDBExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TMusicGenDBExporter, TLineBasedDBLibraryExporter>("TMusicGenDBExporter",
            Attributes(ClassIDAttribute("MusicGen"),
                ClassDescriptionAttribute("MusicGen Import File"),
                SupportsExtensionAttribute("txt")));
    return sInfo;
}

void TMusicGenDBExporter::DoGenerateHeader(
    const Ref<IDBAccess>& iDatabase, const QList<Ref<IPlaylistItem>>& iItems, QStringList& ioLines)
{
    TLineBasedDBLibraryExporter::DoGenerateHeader(iDatabase, iItems, ioLines);
    QStringList names;
    for (const TColumn& column : kColumns)
        names << QString::fromLatin1(column.Name).leftJustified(column.Width, u'_');
    ioLines << names.join(u' ');
}

QString TMusicGenDBExporter::DoGenerateLine(
    const Ref<IDBAccess>& iDatabase, const Ref<IPlaylistItem>& iItem)
{
    const double playback = iItem->GetEffectivePlaybackDuration();
    // Empty texts become blank columns. The ramp is cut to whole seconds and then given in
    // milliseconds, so 12.7 s becomes 12000; EOM_MS keeps the milliseconds and is filled with
    // zeros, so 183.5 s becomes 00183500.
    const QString values[] = { ItemID(iDatabase, iItem), iItem->GetTitle(), iItem->GetArtist(),
        QString(),
        iItem->IsCueable() ? QString::number(
            static_cast<qlonglong>(std::trunc(iItem->GetCuePosition(ptRamp1))) * 1000)
                           : QString(),
        HoursMinutesSeconds(playback), iItem->IsFile() ? iItem->AsFile()->GetFilename() : QString(),
        HoursMinutesSeconds(iItem->GetDuration()),
        QStringLiteral("%1").arg(
            static_cast<qlonglong>(std::trunc(playback * 1000)), 8, 10, QLatin1Char('0')),
        QString(), QString(), QString(), QString(), QString(), QString() };
    QString line;
    for (std::size_t i = 0; i < std::size(kColumns); ++i)
        line += InColumn(values[i], kColumns[i].Width) + u' ';
    return line;
}
