/*
 * Supplies the values for the placeholders that ExpandPlaceholders finds in a template. Each
 * letter goes first to the instance, then to the item, then to the item as a file, and the first
 * stage that knows it decides. The template functions differ in where the item comes from: given
 * directly, or picked from the upcoming list by the number of plus signs. The export and import
 * file names are built on the same expansion. Nothing is kept between calls.
 */
#include "playlist/intf/ItemTextTemplate.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/FileRoutines.h"
#include "core/InstanceAccess.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"
#include "core/TextTemplate.h"

#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace {

// The decimal sign follows the system locale but digits are not grouped, so 12345.5 may become
// "12345,5" and never "12.345,5".
QLocale NumberLocale()
{
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// Fixed notation with as many digits as needed: 100000, not 1e+05.
QString LocaleSeconds(double iSeconds)
{
    return NumberLocale().toString(iSeconds, 'f', QLocale::FloatingPointShortest);
}

// The duration forms of %e, %l and %p.
QString DurationForm(const QString& iArgument, double iSeconds)
{
    // The argument selects the form: for 3.14159, none gives the shortest exact digits and "2"
    // gives 3.14. "20" is limited to 15 decimals. A negative number or any other text is handed on
    // as a time format.
    if (iArgument.isEmpty())
        return LocaleSeconds(iSeconds);
    bool whole = false;
    const int decimals = iArgument.toInt(&whole);
    if (whole && decimals >= 0)
        return NumberLocale().toString(iSeconds, 'f', std::min(decimals, 15));
    return FormatTimeValue(iArgument, false, iSeconds);
}

// Returns whether the letter belongs to this group, not whether a value was found: a null iFile
// gives an empty value and still true. For other letters oValue is left untouched.
bool FilePlaceholderValue(
    const Ref<IFilePlaylistItem>& iFile, QChar iLetter, const QString& iArgument, QString& oValue)
{
    const QString filename = iFile ? iFile->GetFilename() : QString();
    switch (iLetter.unicode()) {
    case '1':
        // Backslashes are turned into slashes first, because QFileInfo treats them as ordinary
        // characters on platforms other than Windows. A relative name is resolved against the
        // process's current directory.
        oValue = filename.isEmpty()
            ? QString()
            : QFileInfo(QString(filename).replace(u'\\', u'/')).absoluteFilePath();
        return true;
    case '2':
        oValue = ExtractFileName(filename);
        return true;
    case '3':
        oValue = ExtractFileNameWithoutExt(filename);
        return true;
    case '4':
        oValue = ExtractFileName(filename).left(1);
        return true;
    case 'i': {
        oValue = iFile ? iFile->GetFileTagData(iArgument) : QString();
        return true;
    }
    default:
        return false;
    }
}

// iItem must not be null here; ExpandTextPlaceholder checks that before the call.
QString ItemPlaceholderValue(const Ref<IPlaylistItem>& iItem, QChar iLetter,
    const QString& iArgument, double iDuration, TDateTime iTime)
{
    switch (iLetter.unicode()) {
    case 'a':
        return iItem->GetArtist();
    case 'b':
        return iItem->GetTitle();
    case 'd':
        // 2.5 seconds give 25000000, and fractions below one unit are cut off. The 64-bit type is
        // needed because 32 bits would overflow after about 214 seconds.
        return QString::number(std::int64_t(std::trunc(iDuration * 1e7)));
    case 'e':
        // Takes the duration handed in by the caller, whereas %l below asks the item for its own.
        return DurationForm(iArgument, iDuration);
    case 'l':
        return DurationForm(iArgument, iItem->GetDuration());
    case 'L':
        return FormatTimeValue(QStringLiteral("hh:nn:ss"), false, iItem->GetDuration());
    case 'p':
        return DurationForm(iArgument, iItem->GetEffectivePlaybackDuration());
    case 'P':
        return FormatTimeValue(
            QStringLiteral("hh:nn:ss"), false, iItem->GetEffectivePlaybackDuration());
    case 'c': {
        if (!iItem->IsCueable())
            return {};
        // Finds the type by comparing the argument with each key, case included; an unknown key
        // ends the loop and gives an empty value.
        for (int i = 0; i < TEnum<TCuePositionType>::Count(); ++i) {
            const auto type = TEnum<TCuePositionType>::FromOrd(i);
            if (TEnum<TCuePositionType>::ToKey(type) == iArgument)
                return LocaleSeconds(iItem->GetCuePosition(type));
        }
        return {};
    }
    case 'E':
        return iItem->GetEndType();
    case 'F':
        // Only an item that is playable but not cueable gets no end time. For the rest the
        // playback duration is converted from seconds before it is added to iTime.
        if (!iItem->IsCueable() && iItem->IsPlayable())
            return {};
        return FormatDuration(
            iArgument, iTime + SecondsToDateTime(iItem->GetEffectivePlaybackDuration()));
    case 'I':
        return TEnum<TPlaylistItemType>::ToKey(iItem->GetItemType());
    case 'J':
        return TEnum<TPlaylistItemType>::ToCaption(iItem->GetItemType());
    case 'u': {
        const Ref<IStrings> attributes = iItem->GetAttributes();
        return attributes ? attributes->GetValue(iArgument) : QString();
    }
    case 'C':
        return iItem->GetComment();
    case 'U':
        return iItem->GetDatabaseID();
    case 'V':
        return iItem->GetExternalID();
    case 'k':
        return iItem->GetIconFilename();
    case 'K':
        return BytesToBase64(iItem->GetIconData());
    // The result of the call can be ignored: value starts empty and stays so for a letter that no
    // stage knows.
    default: {
        QString value;
        FilePlaceholderValue(iItem->AsFile(), iLetter, iArgument, value);
        return value;
    }
    }
}

} // namespace

QString ExpandTextPlaceholder(const Ref<IPlaylistItem>& iItem, const Ref<IInstanceData>& iInstance,
    QChar iLetter, const QString& iArgument, double iDuration, TDateTime iTime, TDateTime iStart,
    const QString& iText, std::int64_t iNumber)
{
    QString value;
    // The instance comes first, so a letter it handles never reaches the item, and its
    // placeholders work without an item too.
    if (InstancePlaceholderValue(
            iInstance, iLetter, iArgument, iTime, iStart, iText, iNumber, value))
        return value;
    return iItem ? ItemPlaceholderValue(iItem, iLetter, iArgument, iDuration, iTime) : QString();
}

QString ExpandTextTemplate(const QString& iTemplate, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, std::int64_t iNumber, const QString& iText, TDateTime iTime,
    double iDuration)
{
    // With iTime at 12:00:00 and a duration of 30 the start is 11:59:30.
    const TDateTime start = iTime - SecondsToDateTime(iDuration);
    // The unnamed first parameter is the count of plus signs, which has no use with a single item.
    return ExpandPlaceholders(iTemplate, [&](int, QChar iLetter, const QString& iArgument) {
        return ExpandTextPlaceholder(
            iItem, iInstance, iLetter, iArgument, iDuration, iTime, start, iText, iNumber);
    });
}

QString ExpandUpcomingPlaceholder(const Ref<IPlaylist>& iUpcoming,
    const Ref<IInstanceData>& iInstance, int iPlus, QChar iLetter, const QString& iArgument,
    std::int64_t iNumber, const QString& iText, TDateTime iTime, double iDuration)
{
    Ref<IPlaylistItem> item;
    // This start stands for entry 0, for an index past the end and for an entry without metadata.
    // Only a later entry with metadata replaces it by its expected start.
    TDateTime entryStart = iTime - SecondsToDateTime(iDuration);
    if (iUpcoming && iPlus < iUpcoming->GetCount()) {
        item = iUpcoming->GetItem(iPlus);
        if (iPlus > 0)
            if (const Ref<IPlaylistItemMetadata> metadata = iUpcoming->GetMetadata(iPlus))
                entryStart = metadata->GetStartTime(sttExpected);
    }
    // iDuration stays the caller's for every entry, so "%+e" gives that value while "%+l" gives
    // the duration of entry 1 itself.
    return ExpandTextPlaceholder(
        item, iInstance, iLetter, iArgument, iDuration, iTime, entryStart, iText, iNumber);
}

QString ExpandTextTemplateEx(const QString& iTemplate, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylist>& iUpcoming, std::int64_t iNumber, const QString& iText, TDateTime iTime,
    double iDuration)
{
    return ExpandPlaceholders(
        iTemplate,
        [&](int iPlus, QChar iLetter, const QString& iArgument) {
            return ExpandUpcomingPlaceholder(
                iUpcoming, iInstance, iPlus, iLetter, iArgument, iNumber, iText, iTime, iDuration);
        },
        true);
}

QString GetExportFilename(
    const Ref<IInstanceData>& iInstance, const Ref<IFilePlaylistItem>& iItem, std::int64_t iNumber)
{
    const QString name = iItem ? ExtractFileName(iItem->GetFilename()) : QString();
    const Ref<IConfiguration> config = InstanceConfig(iInstance);
    const QString format = config
        ? config->ReadString(QStringLiteral("Quorvane"), QStringLiteral("Options"),
            QStringLiteral("ExportFilenameFormat"), QString())
        : QString();
    // Without a configuration or with an empty setting the file's own name is returned unchanged,
    // not passed through MakeValidFileName.
    if (format.isEmpty())
        return name;
    // The extension keeps its dot, ".mp3" for "news.mp3", and is appended after the name has been
    // made valid, so the format should not contain one.
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot >= 0 ? name.mid(dot) : QString();
    // A duration of 0 makes the start time equal to the instance's current time.
    const QString expanded = ExpandTextTemplate(format, iInstance, Ref<IPlaylistItem>(iItem),
        iNumber, QString(), InstanceNow(iInstance), 0);
    return MakeValidFileName(expanded) + extension;
}

QString ExpandImportFilename(const Ref<IInstanceData>& iInstance, const QString& iSourceFolder,
    const QString& iFormat, TDateTime iSlotTime, std::int32_t iBlock, std::int32_t iRegion)
{
    QString path = IncludeTrailingPathDelimiterOrEmpty(iSourceFolder) + iFormat;
    const std::pair<QChar, std::int32_t> numbers[] = { { u'B', iBlock }, { u'N', iRegion } };
    // These numbers are put in before the general expansion, which has no block or region to
    // offer. For block 7, "%3B" becomes "007", "%2B" becomes "07" and "%B" becomes "7". The match
    // is case-sensitive, so "%b" is left for the expansion. Placeholders in the source folder are
    // replaced as well, since it is already part of path.
    for (const auto& [letter, number] : numbers) {
        path.replace(QStringLiteral("%3") + letter, IntToStrZeroPad(3, number));
        path.replace(QStringLiteral("%2") + letter, IntToStrZeroPad(2, number));
        path.replace(QStringLiteral("%") + letter, QString::number(number));
    }
    // With no item, the placeholders that need one become empty; the slot time serves as both time
    // and start.
    return ExpandTextTemplate(path, iInstance, Ref<IPlaylistItem>(), 0, QString(), iSlotTime, 0);
}
