/*
 * Turns a playlist item into the named parameters of one table row and sets an item back from such
 * a row. On the way in, StoredXML makes the text that Bind stores as xmldata beside the plain
 * columns; on the way out, ReadColumns supplies the select list whose order the rc numbers of
 * FileName and Read depend on. Both directions share one convention: a value the item lacks is
 * NULL, and Read mostly leaves the item's own value alone there. A change to a column therefore
 * has to be made in the writing list, Bind, the reading list, the enum and Read together.
 */
#include "db/ItemRow.h"

#include "db/intf/DBTypes.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "core/EnumRoutines.h"
#include "core/FileRoutines.h"
#include "core/SimpleXMLIntf.h"
#include "core/TextRoutines.h"

#include <QRegularExpression>

#include <charconv>

namespace {

// A number column: the value, or NULL when iWrite is false.
void BindFloat(ISQLPreparedStatement& ioStatement, const QString& iName, bool iWrite, double iValue)
{
    if (iWrite)
        ioStatement.SetFloatByName(iName, iValue);
    else
        ioStatement.SetNullByName(iName, ftFloat);
}

// A text column: the text, or NULL when it is empty.
void BindText(ISQLPreparedStatement& ioStatement, const QString& iName, const QString& iValue)
{
    // Null and empty texts both end up as NULL here, so the difference between them is not kept;
    // columns bound through NotNull hold an empty text instead.
    if (iValue.isEmpty())
        ioStatement.SetNullByName(iName, ftString);
    else
        ioStatement.SetStringByName(iName, iValue);
}

// Never NULL: an empty text stays an empty text.
QString NotNull(const QString& iValue)
{
    return iValue.isNull() ? QStringLiteral("") : iValue;
}

void BindLocation(ISQLPreparedStatement& ioStatement, const Ref<IPlaylistItem>& iItem)
{
    const QString storage = QStringLiteral("storage");
    const QString filename = QStringLiteral("filename");
    // NULL stands unless the local branch below replaces it, so network files, streams and other
    // items all end up without a storage, which is how FileName tells an address from a storage
    // path.
    ioStatement.SetNullByName(storage, ftInteger);
    if (Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(iItem)) {
        const QString name = file->GetFilename();
        switch (GetFileLocationType(name)) {
        case fltLocal: {
            // Splits "/storages/3/files/music/a.mp3" into storage 3 and "music/a.mp3"; the storage
            // number must be all digits.
            static const QRegularExpression sPattern(
                QStringLiteral("^/storages/(\\d+)/files/(.*)$"));
            const QRegularExpressionMatch match = sPattern.match(name);
            bool ok = false;
            // ok stays false without a match and also when the digits overflow an int, as in
            // "/storages/99999999999/files/a.mp3", so both cases are refused below.
            const int number = match.hasMatch() ? match.captured(1).toInt(&ok) : 0;
            // A ".." segment would name a file outside the storage wherever the name is
            // resolved later.
            if (!ok || HasParentSegment(match.captured(2)))
                throw EInvalidRequest(QStringLiteral("Invalid filename: %1").arg(name));
            ioStatement.SetIntByName(storage, number);
            ioStatement.SetStringByName(filename, NotNull(match.captured(2)));
            return;
        }
        case fltNetwork:
            ioStatement.SetStringByName(filename, name);
            return;
        default:
            throw EInvalidRequest(QStringLiteral("Invalid location type"));
        }
    }
    // Reached by non-file items only, since each case of the switch above returns or throws. A
    // stream without an address stores an empty text, while other items store NULL.
    if (Ref<IStreamPlaylistItem> stream = Supports<IStreamPlaylistItem>(iItem)) {
        ioStatement.SetStringByName(filename, NotNull(stream->GetURL()));
        return;
    }
    ioStatement.SetNullByName(filename, ftString);
}

} // namespace

const QStringList& TItemRow::Columns()
{
    // These names must equal the parameter names Bind sets. Their order is independent of the
    // reading list, which lacks duration, xmltype and xmldata and adds the two date-times.
    static const QStringList sColumns = { QStringLiteral("title"), QStringLiteral("duration"),
        QStringLiteral("totalduration"), QStringLiteral("comment"), QStringLiteral("xmltype"),
        QStringLiteral("xmldata"), QStringLiteral("artist"), QStringLiteral("type"),
        QStringLiteral("fadeduration"), QStringLiteral("endtype"), QStringLiteral("color"),
        QStringLiteral("amplification"), QStringLiteral("pitch"), QStringLiteral("tempo"),
        QStringLiteral("externalid"), QStringLiteral("storage"), QStringLiteral("filename"),
        QStringLiteral("options"), QStringLiteral("level_peak"), QStringLiteral("level_truepeak"),
        QStringLiteral("level_loudness") };
    return sColumns;
}

QString TItemRow::StoredXML(const Ref<IPlaylistItem>& iItem)
{
    const QString xml = iItem->GetFilteredXML(kXMLFilter);
    Ref<ISXMLNode> root = CreateXMLDocFromXML(xml)->GetDocumentElement();
    // Only child nodes count: a root element with nothing but attributes is treated as empty. The
    // result is a null text rather than an empty one because Bind tests isNull to choose NULL for
    // xmldata.
    if (!root || root->GetChildNodes()->GetCount() == 0)
        return QString();
    return xml;
}

// If the location is refused, the exception leaves the statement with only storage bound, so it
// must not be executed then.
void TItemRow::Bind(
    ISQLPreparedStatement& ioStatement, const Ref<IPlaylistItem>& iItem, const QString& iXML)
{
    // The location first: a file name that cannot be stored fails before anything else.
    BindLocation(ioStatement, iItem);
    // These two flags decide which getters are asked at all: fade and amplification need a
    // playable item, pitch and tempo a cueable one. Otherwise the value counts as 0 and becomes
    // NULL. Read applies the same conditions to the setters.
    const bool playable = iItem->IsPlayable();
    const bool cueable = iItem->IsCueable();
    ioStatement.SetStringByName(QStringLiteral("title"), NotNull(iItem->GetTitle()));
    ioStatement.SetStringByName(QStringLiteral("artist"), NotNull(iItem->GetArtist()));
    // The effective duration is written but never read back by Read, which restores the item's
    // length from totalduration alone.
    ioStatement.SetFloatByName(QStringLiteral("duration"), iItem->GetEffectivePlaybackDuration());
    ioStatement.SetFloatByName(QStringLiteral("totalduration"), iItem->GetDuration());
    ioStatement.SetMemoByName(QStringLiteral("comment"), NotNull(iItem->GetComment()));
    ioStatement.SetStringByName(QStringLiteral("xmltype"), iItem->GetObjectClassID());
    if (iXML.isNull())
        ioStatement.SetNullByName(QStringLiteral("xmldata"), ftWideMemo);
    else
        ioStatement.SetMemoByName(QStringLiteral("xmldata"), iXML);
    const TPlaylistItemType type = iItem->GetItemType();
    BindText(ioStatement, QStringLiteral("type"),
        type == pitUnknown ? QString() : TEnum<TPlaylistItemType>::ToKey(type));
    // A fade must be positive to be stored, whereas amplification, pitch and tempo may be
    // negative: an amplification of -3.5 is kept, and just 0 becomes NULL.
    const double fade = playable ? iItem->GetFadeDuration() : 0;
    BindFloat(ioStatement, QStringLiteral("fadeduration"), fade > 0, fade);
    ioStatement.SetStringByName(QStringLiteral("endtype"), NotNull(iItem->GetEndType()));
    BindText(ioStatement, QStringLiteral("color"), ColorToHTML(iItem->GetColor()));
    const double amplification = playable ? iItem->GetAmplification() : 0;
    BindFloat(ioStatement, QStringLiteral("amplification"), amplification != 0, amplification);
    const double pitch = cueable ? iItem->GetPitch() : 0;
    BindFloat(ioStatement, QStringLiteral("pitch"), pitch != 0, pitch);
    const double tempo = cueable ? iItem->GetTempo() : 0;
    BindFloat(ioStatement, QStringLiteral("tempo"), tempo != 0, tempo);
    BindText(ioStatement, QStringLiteral("externalid"), iItem->GetExternalID());
    const TPlaylistItemOptions options = iItem->GetOptions();
    BindText(ioStatement, QStringLiteral("options"),
        options.IsEmpty()
            ? QString()
            : EnumSetBitsToString(EnumTypeInfo<TPlaylistItemOption>(), options.Bits()));
    Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(iItem);
    // The order must follow the values 0 to 2 of TLevelType, as the index is cast to it. Zero is a
    // real level here, so LevelNotMeasured marks the missing one.
    const char* const levels[] = { "level_peak", "level_truepeak", "level_loudness" };
    for (int i = 0; i < 3; ++i) {
        const double level = file ? file->GetLevel(TLevelType(i)) : LevelNotMeasured;
        BindFloat(ioStatement, QLatin1String(levels[i]), level != LevelNotMeasured, level);
    }
}

QString TItemRow::ReadColumns(const QString& iAlias, TDBSQLServerType iServerType)
{
    // Must stay in the order of the enum from rcStorage on, since rows are read by number:
    // swapping two names would silently put one column's value into another field. The caller's
    // select places four columns before these.
    static const char* const kColumns[]
        = { "storage", "filename", "title", "artist", "totalduration", "comment", "type",
              "fadeduration", "endtype", "color", "externalid", "options", "amplification", "pitch",
              "tempo", "level_peak", "level_truepeak", "level_loudness" };
    QStringList result;
    for (const char* column : kColumns)
        result << iAlias + QLatin1Char('.') + QLatin1String(column);
    for (const char* column : { "created", "updated" }) {
        const QString name = iAlias + QLatin1Char('.') + QLatin1String(column);
        switch (iServerType) {
        case stMySQL:
        case stOldMySQL:
            // With alias "i" this gives DATE_FORMAT(i.created, ...) AS "created::DATETIME". Only
            // %1 and %2 are replaced; arg leaves letter codes such as %Y for the server.
            result << QStringLiteral("DATE_FORMAT(%1, '%Y-%m-%d %H:%i:%s.%f') AS \"%2::DATETIME\"")
                          .arg(name, QLatin1String(column));
            break;
        default:
            result << name;
            break;
        }
    }
    return result.join(QStringLiteral(", "));
}

QString TItemRow::FileName(ISQLResultSet& iRow)
{
    const QString filename = iRow.GetString(rcFilename);
    // Without a storage the text is an address and is returned untouched, backslashes included.
    if (iRow.IsNull(rcStorage))
        return filename;
    QString path;
    // The two fixed parts take 17 characters, which leaves 7 for the number; a longer one merely
    // makes the string grow.
    path.reserve(24 + filename.size());
    path += QLatin1String("/storages/");
    // The number written straight into the path, without a text of its own.
    char number[16];
    // The 16 characters suffice for any 32-bit int, which needs at most 11. to_chars writes no
    // terminating zero, so the length comes from written.ptr.
    const auto written = std::to_chars(number, number + sizeof number, iRow.GetInt(rcStorage));
    path += QLatin1StringView(number, written.ptr - number);
    path += QLatin1String("/files/");
    path += filename;
    // Storage 3 with "music\a.mp3" gives "/storages/3/files/music/a.mp3".
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// A NULL in most columns keeps what the item already holds instead of resetting it: since Bind
// stores a pitch of 0 as NULL, an item that already has a pitch of 2 would keep it. Items passed
// in should therefore start from their defaults or their stored XML.
void TItemRow::Read(ISQLResultSet& iRow, const Ref<IPlaylistItem>& iItem)
{
    const bool playable = iItem->IsPlayable();
    const bool cueable = iItem->IsCueable();
    const Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(iItem);
    if (file) {
        file->SetFilename(FileName(iRow));
    } else if (Ref<IStreamPlaylistItem> stream = Supports<IStreamPlaylistItem>(iItem)) {
        if (!iRow.IsNull(rcFilename))
            stream->SetURL(iRow.GetString(rcFilename));
    }
    iItem->SetTitle(iRow.GetString(rcTitle));
    iItem->SetArtist(iRow.GetString(rcArtist));
    if (!iRow.IsNull(rcTotalDuration))
        iItem->SetDuration(iRow.GetFloat(rcTotalDuration));
    if (!iRow.IsNull(rcComment))
        iItem->SetComment(iRow.GetMemo(rcComment));
    // A text that is no key of the enum yields pitUnknown, the type that Bind stores as NULL.
    iItem->SetItemType(TEnum<TPlaylistItemType>::FromKey(iRow.GetString(rcType), pitUnknown));
    if (playable && !iRow.IsNull(rcFadeDuration))
        iItem->SetFadeDuration(iRow.GetFloat(rcFadeDuration));
    if (!iRow.IsNull(rcEndType))
        iItem->SetEndType(iRow.GetString(rcEndType));
    // A colour text that cannot be parsed leaves the item's present colour.
    if (!iRow.IsNull(rcColor))
        iItem->SetColor(StrToColorDef(iRow.GetString(rcColor), iItem->GetColor()));
    iItem->SetExternalID(iRow.GetString(rcExternalID));
    if (!iRow.IsNull(rcOptions))
        iItem->SetOptions(TPlaylistItemOptions::FromBits(EnumSetBitsFromString(
            EnumTypeInfo<TPlaylistItemOption>(), iRow.GetString(rcOptions), 0)));
    if (playable && !iRow.IsNull(rcAmplification))
        iItem->SetAmplification(iRow.GetFloat(rcAmplification));
    if (cueable && !iRow.IsNull(rcPitch))
        iItem->SetPitch(iRow.GetFloat(rcPitch));
    if (cueable && !iRow.IsNull(rcTempo))
        iItem->SetTempo(iRow.GetFloat(rcTempo));
    // Unlike the columns above, a NULL level is set explicitly, so a level the item had before is
    // cleared. Adding i to rcLevelPeak requires the three level columns to stay adjacent and in
    // TLevelType order.
    if (file)
        for (int i = 0; i < 3; ++i)
            file->SetLevel(TLevelType(i),
                iRow.IsNull(rcLevelPeak + i) ? LevelNotMeasured : iRow.GetFloat(rcLevelPeak + i));
}
