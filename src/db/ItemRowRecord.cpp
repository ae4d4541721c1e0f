#include "db/ItemRowRecord.h"

#include "db/ItemRow.h"
#include "playlist/CuePositionRoutines.h"
#include "playlist/ItemAttributes.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "platform/sql/SQLIntf.h"

#include "core/EnumRoutines.h"
#include "core/JSONTextWriter.h"
#include "core/PersistentAttributes.h"
#include "core/PersistentStorage.h"
#include "core/PersistentStorageIntf.h"
#include "core/SerializableObject.h"
#include "core/StringsIntf.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>

enum class TItemRowRecord::TSource {
    Title,
    Artist,
    Type,
    Duration,
    EndType,
    Comment,
    DatabaseID,
    ExternalID,
    Options,
    Attributes,
    FadeDuration,
    Amplification,
    Tempo,
    Pitch,
    Filename,
};

// A member the row fills: its source, its field's key and its field's default.
// The text of a name is the same in every record: it is made once, as the writer writes
// it compact and indented, rather than for each member of each row.
struct TItemRowRecord::TName {
    TName(QString iKey)
        : Key(std::move(iKey))
        , Compact(TextOf(Key, false))
        , Indented(TextOf(Key, true))
    {
    }
    const QByteArray& Text(bool iIndent) const { return iIndent ? Indented : Compact; }

    QString Key;
    QByteArray Compact;
    QByteArray Indented;

private:
    static QByteArray TextOf(const QString& iKey, bool iIndent)
    {
        TJSONTextWriter writer(iIndent);
        writer.Name(iKey);
        return writer.Written().toByteArray();
    }
};

struct TItemRowRecord::TSlot {
    TSource Source;
    // The column of the row, 0 for a member the row always gives.
    int Column = 0;
    TName Key;
    QString DefaultText;
    double DefaultNumber = 0;
    TExtended DefaultFloat = 0;
};

namespace {

// The level types an item measures (peak, true peak, loudness), a column each.
constexpr int kLevelTypes = ltLoudness + 1;

// The fields of the file class that a row of Takes leaves at their defaults, which Save
// leaves out: the dictionary makes the item of any row that would set one of them.
constexpr const char* kDefaultFields[] = { "Database", "Timing", "IconFilename", "IconData",
    "VolumeEnvelope", "Customized", "Color", "FixTimeFrame", "Padding", "CueData", "BackupFilename",
    "CacheFilename", "MaxAge", "MaxAgeFilename" };

struct TKnownField {
    const char* Key;
    TItemRowRecord::TSource Source;
    TPersistentKind Kind;
    // The column of the row, 0 for none or several.
    int Column = 0;
};

// The value as a setter of tolerance 0.001 stores it over iCurrent.
double Rounded(double iCurrent, double iValue)
{
    return std::abs(iCurrent - iValue) > 0.001 ? std::nearbyint(iValue * 1000.0) / 1000.0
                                               : iCurrent;
}

template <class T> const T& DefaultOf(const TFieldInfo& iField)
{
    return static_cast<const PersistentAttributeWithDefault<T>&>(*iField.Attribute).fDefaultValue;
}

} // namespace

TItemRowRecord::TItemRowRecord(const Ref<IPlaylistItem>& iPrototype)
{
    using S = TSource;
    using K = TPersistentKind;
    using C = TItemRow::TReadColumn;
    static const TKnownField kKnown[] = { { "Title", S::Title, K::String, C::rcTitle },
        { "Artist", S::Artist, K::String, C::rcArtist }, { "Type", S::Type, K::Enum, C::rcType },
        { "Duration", S::Duration, K::TimeValue, C::rcTotalDuration },
        { "EndType", S::EndType, K::String, C::rcEndType },
        { "Comment", S::Comment, K::String, C::rcComment },
        { "DatabaseID", S::DatabaseID, K::String },
        { "ExternalID", S::ExternalID, K::String, C::rcExternalID },
        { "Options", S::Options, K::EnumSet, C::rcOptions },
        { "Attributes", S::Attributes, K::StringsMap },
        { "FadeDuration", S::FadeDuration, K::Float, C::rcFadeDuration },
        { "Amplification", S::Amplification, K::Float, C::rcAmplification },
        { "Tempo", S::Tempo, K::Float, C::rcTempo }, { "Pitch", S::Pitch, K::Float, C::rcPitch },
        { "Filename", S::Filename, K::String } };
    if (!iPrototype || !iPrototype->IsPlayable() || !iPrototype->IsCueable()
        || !Supports<IFilePlaylistItem>(iPrototype))
        return;
    TSerializableObject* object = iPrototype->GetImplementor();
    if (!object)
        return;
    const TSerializableObjectClassConfig& config = object->ClassConfig();
    if (!config.UseClassName)
        return;
    // A new item of the class writes its class and nothing but fields every row sets (its
    // title is the class's name): the others hold their defaults until a row sets them.
    Ref<IPersistentStorage> saved = iPrototype->Save(0);
    Ref<IPersistentObject> fresh = saved ? saved->AsObject() : Ref<IPersistentObject>();
    if (!fresh || !fresh->HasName(QStringLiteral("Class")))
        return;
    QStringList names;
    fresh->GetNames(names);
    for (const QString& name : names)
        if (!QStringList(
                { "Class", "Title", "Artist", "Type", "ExternalID", "Filename", "DatabaseID" })
                 .contains(name))
            return;
    fClassID = fresh->FindString(QStringLiteral("Class"), QString());
    for (const TFieldInfo& field : config.OrderedFields) {
        const PersistentAttribute& a = *field.Attribute;
        const TKnownField* known = nullptr;
        for (const TKnownField& k : kKnown)
            if (a.fKey == QLatin1String(k.Key))
                known = &k;
        if (!known) {
            bool atDefault = false;
            for (const char* key : kDefaultFields)
                atDefault = atDefault || a.fKey == QLatin1String(key);
            if (!atDefault)
                return;
            continue;
        }
        if (a.fKind != known->Kind)
            return;
        TSlot slot { known->Source, known->Column, a.fKey, {} };
        switch (a.fKind) {
        case K::String:
        case K::Enum:
            slot.DefaultText = DefaultOf<QString>(field);
            break;
        case K::EnumSet:
            // An empty default names no member: the set of no bits.
            if (!DefaultOf<QString>(field).isEmpty())
                return;
            break;
        case K::TimeValue:
            slot.DefaultNumber = DefaultOf<double>(field);
            break;
        case K::Float:
            slot.DefaultFloat = DefaultOf<TExtended>(field);
            break;
        default:
            break;
        }
        fSlots.push_back(std::move(slot));
    }
    fAttributes = Ref<IStrings>(new TItemAttributes);
    for (int i = 0; i < kCuePositionTypeCount; ++i)
        fMarkerKeys.push_back(EnumValueToKey(&EnumTypeInfo<TCuePositionType>(), i));
    for (int i = 0; i < kLevelTypes; ++i)
        fLevelKeys.push_back(TEnum<TLevelType>::ToKey(static_cast<TLevelType>(i)));
    fUsable = true;
}

TItemRowRecord::~TItemRowRecord() = default;

bool TItemRowRecord::Takes(ISQLResultSet& iRow)
{
    return iRow.IsNull(TItemRow::rcXMLData) && iRow.IsNull(TItemRow::rcColor);
}

namespace {

// The attribute lines of a row, the first one alone in ioList; more follow.
void ItemRowAttributesToList(IStrings& ioList, const QString& iName, const QString& iValue)
{
    ioList.Clear();
    ioList.SetValue(iName, iValue);
}

// Where Emit puts the members: a record, or its text (TTextSink). Both take the same calls
// in the same order, so the text is the record's text.
class TRecordSink {
public:
    explicit TRecordSink(std::size_t iRoom)
        : fRoom(iRoom)
    {
    }
    // The objects the record holds, by their members (0 for one it has not): they and the
    // record are made in one block. Called before the members.
    void Plan(std::initializer_list<std::size_t> iObjects)
    {
        std::size_t bytes = TPersistentBlock::ObjectBytes(fRoom);
        for (std::size_t members : iObjects)
            bytes += members > 0 ? TPersistentBlock::ObjectBytes(members) : 0;
        fBlock.emplace(bytes);
        fRecord = fBlock->Object(fRoom);
    }
    using TName = TItemRowRecord::TName;
    void Text(const QString& iKey, const QString& iValue) { Current().AppendString(iKey, iValue); }
    void Text(const TName& iName, const QString& iValue) { Text(iName.Key, iValue); }
    void Number(const TName& iName, double iValue) { Current().AppendNumber(iName.Key, iValue); }
    void Texts(const TName& iName, const QStringList& iValues)
    {
        Ref<IPersistentArray> array = fRecord->CreateArray(iName.Key);
        for (const QString& value : iValues)
            array->AddString(value);
    }
    void Value(const TName& iName, const Ref<IPersistentObject>& iValue)
    {
        fRecord->SetObject(iName.Key, iValue);
    }
    // An object member of up to iRoom members, which the calls up to EndObject fill.
    void BeginObject(const TName& iName, std::size_t iRoom)
    {
        fInner = fBlock->Object(iRoom);
        fInnerKey = iName.Key;
    }
    void EndObject()
    {
        fRecord->SetObject(fInnerKey, Ref<IPersistentObject>(fInner));
        fInner = nullptr;
    }
    Ref<IPersistentObject> Record() { return Ref<IPersistentObject>(fRecord); }

private:
    TPersistentObject& Current() { return fInner ? *fInner : *fRecord; }

    std::size_t fRoom;
    std::optional<TPersistentBlock> fBlock;
    Ref<TPersistentObject> fRecord;
    Ref<TPersistentObject> fInner;
    QString fInnerKey;
};

// The record's text as the writer writes the record at iDepth, but its closing brace.
class TTextSink {
public:
    TTextSink(TJSONTextWriter& ioWriter, int iDepth)
        : fWriter(ioWriter)
        , fDepth(iDepth)
    {
        fWriter.Open('{');
    }
    using TName = TItemRowRecord::TName;
    void Plan(std::initializer_list<std::size_t>) { }
    void Text(const QString& iKey, const QString& iValue)
    {
        Member(iKey);
        fWriter.WriteString(iValue);
    }
    void Text(const TName& iName, const QString& iValue)
    {
        Member(iName);
        fWriter.WriteString(iValue);
    }
    void Number(const TName& iName, double iValue)
    {
        Member(iName);
        fWriter.WriteNumber(iValue);
    }
    void Texts(const TName& iName, const QStringList& iValues)
    {
        Member(iName);
        fWriter.Open('[');
        for (qsizetype i = 0; i < iValues.size(); ++i) {
            fWriter.Entry(fDepth + 1, i == 0);
            fWriter.WriteString(iValues[i]);
        }
        fWriter.Close(']', fDepth + 1, iValues.isEmpty());
    }
    void Value(const TName& iName, const Ref<IPersistentObject>& iValue)
    {
        Member(iName);
        fWriter.WriteValue(iValue.get(), fDepth + 1);
    }
    void BeginObject(const TName& iName, std::size_t)
    {
        Member(iName);
        fWriter.Open('{');
        ++fDepth;
        fOuterFirst = fFirst;
        fFirst = true;
    }
    void EndObject()
    {
        fWriter.Close('}', fDepth, fFirst);
        --fDepth;
        fFirst = fOuterFirst;
    }

private:
    void Member(const QString& iKey)
    {
        fWriter.Entry(fDepth, fFirst);
        fFirst = false;
        fWriter.Name(iKey);
    }
    void Member(const TName& iName)
    {
        fWriter.Entry(fDepth, fFirst);
        fFirst = false;
        const QByteArray& text = iName.Text(fWriter.Indent());
        fWriter.WriteText(text.constData(), text.size());
    }

    TJSONTextWriter& fWriter;
    int fDepth;
    bool fFirst = true;
    bool fOuterFirst = true;
};

} // namespace

const QString& TItemRowRecord::TypeKeyOf(const QString& iText)
{
    for (const auto& [text, key] : fTypeKeys)
        if (text == iText)
            return key;
    return fTypeKeys
        .emplace_back(iText,
            EnumValueToKey(&EnumTypeInfo<TPlaylistItemType>(),
                TEnum<TPlaylistItemType>::FromKey(iText, pitUnknown)))
        .second;
}

Ref<IPersistentObject> TItemRowRecord::Build(ISQLResultSet& iRow, int iID,
    const TAttributeRows& iAttributes, const TMarkerRows& iMarkers, const QString& iCreated,
    const QString& iUpdated)
{
    // Room for the members of the row's columns that hold a value and a few more (those
    // added at the end and the list's): most fields keep their defaults.
    std::size_t room = 8;
    for (const TSlot& slot : fSlots)
        room += slot.Column == 0 || !iRow.IsNull(slot.Column) ? 1 : 0;
    TRecordSink sink(room);
    Emit(sink, iRow, iID, iAttributes, iMarkers, iCreated, iUpdated);
    return sink.Record();
}

TItemRowRecord::TSortTexts TItemRowRecord::Write(TJSONTextWriter& ioWriter, int iDepth,
    ISQLResultSet& iRow, int iID, const TAttributeRows& iAttributes, const TMarkerRows& iMarkers,
    const QString& iCreated, const QString& iUpdated)
{
    TTextSink sink(ioWriter, iDepth);
    return Emit(sink, iRow, iID, iAttributes, iMarkers, iCreated, iUpdated);
}

template <class TSink>
TItemRowRecord::TSortTexts TItemRowRecord::Emit(TSink& ioSink, ISQLResultSet& iRow, int iID,
    const TAttributeRows& iAttributes, const TMarkerRows& iMarkers, const QString& iCreated,
    const QString& iUpdated)
{
    using R = TItemRow::TReadColumn;
    TSortTexts sortTexts;
    // The positions and the duration first: the effective duration takes both.
    TCuePositions positions;
    iMarkers([&](TCuePositionType iType, double iValue) {
        positions[iType] = Rounded(positions[iType], iValue);
    });
    double duration = 0;
    for (const TSlot& slot : fSlots)
        if (slot.Source == TSource::Duration) {
            duration = slot.DefaultNumber;
            if (!iRow.IsNull(R::rcTotalDuration))
                duration = Rounded(duration, iRow.GetFloat(R::rcTotalDuration));
        }
    std::array<double, kLevelTypes> levels;
    for (int i = 0; i < kLevelTypes; ++i)
        levels[std::size_t(i)] = iRow.IsNull(R::rcLevelPeak + i)
            ? LevelNotMeasured
            : iRow.GetFloat(R::rcLevelPeak + i);
    // Most items have one attribute row: it is its own member, as the item's list gives it
    // where its name has no "=" and its value is not empty. Several rows go through such a
    // list. The callback captures two references, which its function keeps in its own room:
    // more would cost a block of the heap for each row.
    struct TFirstAttribute {
        int Count = 0;
        QString Name;
        QString Value;
    } first;
    IStrings& list = *fAttributes;
    iAttributes([&first, &list](const QString& iName, const QString& iValue) {
        if (first.Count == 0) {
            first.Name = iName;
            first.Value = iValue;
        } else {
            if (first.Count == 1)
                ItemRowAttributesToList(list, first.Name, first.Value);
            list.SetValue(iName, iValue);
        }
        ++first.Count;
    });
    const int attributes = first.Count;
    const QString& attributeName = first.Name;
    const QString& attributeValue = first.Value;
    const bool single
        = attributes == 1 && !attributeValue.isEmpty() && !attributeName.contains(u'=');
    if (attributes == 1 && !single)
        ItemRowAttributesToList(list, first.Name, first.Value);

    // A text member where it differs from its field's default.
    const auto text = [&](const TSlot& iSlot, const QString& iValue) {
        if (iValue == iSlot.DefaultText)
            return false;
        ioSink.Text(iSlot.Key, iValue);
        return true;
    };
    const auto optionalText = [&](const TSlot& iSlot, int iColumn, bool iMemo) {
        if (!iRow.IsNull(iColumn))
            text(iSlot, iMemo ? iRow.GetMemo(iColumn) : iRow.GetString(iColumn));
    };
    const auto number = [&](const TSlot& iSlot, int iColumn) {
        if (iRow.IsNull(iColumn))
            return;
        const auto value = static_cast<TExtended>(iRow.GetFloat(iColumn));
        if (std::isnan(value) || value != iSlot.DefaultFloat)
            ioSink.Number(iSlot.Key, static_cast<double>(value));
    };
    std::size_t markers = 0;
    for (double position : positions.Positions)
        markers += position != 0 ? 1 : 0;
    std::size_t measured = 0;
    for (double level : levels)
        measured += level != LevelNotMeasured ? 1 : 0;
    ioSink.Plan({ single ? std::size_t(1) : 0, markers, measured });
    for (const TSlot& slot : fSlots) {
        switch (slot.Source) {
        case TSource::Title: {
            QString title = iRow.GetString(R::rcTitle);
            if (text(slot, title))
                sortTexts.Title = std::move(title);
            break;
        }
        case TSource::Artist: {
            QString artist = iRow.GetString(R::rcArtist);
            if (text(slot, artist))
                sortTexts.Artist = std::move(artist);
            break;
        }
        case TSource::Type:
            text(slot, TypeKeyOf(iRow.GetString(R::rcType)));
            break;
        case TSource::Duration:
            if (duration != slot.DefaultNumber)
                ioSink.Number(slot.Key, duration);
            break;
        case TSource::EndType:
            optionalText(slot, R::rcEndType, false);
            break;
        case TSource::Comment:
            optionalText(slot, R::rcComment, true);
            break;
        case TSource::DatabaseID:
            text(slot, QString::number(iID));
            break;
        case TSource::ExternalID:
            text(slot, iRow.GetString(R::rcExternalID));
            break;
        case TSource::Options: {
            if (iRow.IsNull(R::rcOptions))
                break;
            const std::uint32_t bits = TPlaylistItemOptions::FromBits(
                EnumSetBitsFromString(
                    EnumTypeInfo<TPlaylistItemOption>(), iRow.GetString(R::rcOptions), 0))
                                           .Bits();
            if (bits != 0)
                ioSink.Texts(
                    slot.Key, EnumSetToKeyList(&EnumTypeInfo<TPlaylistItemOption>(), bits));
            break;
        }
        case TSource::Attributes:
            if (single) {
                ioSink.BeginObject(slot.Key, 1);
                ioSink.Text(attributeName, attributeValue);
                ioSink.EndObject();
            } else if (attributes > 0 && fAttributes->GetCount() > 0)
                ioSink.Value(slot.Key, fAttributes->SaveMap());
            break;
        case TSource::FadeDuration:
        case TSource::Amplification:
        case TSource::Tempo:
        case TSource::Pitch:
            number(slot, slot.Column);
            break;
        case TSource::Filename:
            text(slot, TItemRow::FileName(iRow));
            break;
        }
    }
    // What the classes' saves add after the fields: the cue markers, then the levels.
    static const TName sMarkers(QStringLiteral("Markers"));
    static const TName sLevels(QStringLiteral("Levels"));
    static const TName sClass(QStringLiteral("Class"));
    static const TName sEffectiveDuration(QStringLiteral("EffectiveDuration"));
    static const TName sCreated(QStringLiteral("Created"));
    static const TName sUpdated(QStringLiteral("Updated"));
    if (markers > 0) {
        ioSink.BeginObject(sMarkers, markers);
        for (int i = 0; i < kCuePositionTypeCount; ++i)
            if (positions.Positions[i] != 0)
                ioSink.Number(fMarkerKeys[std::size_t(i)], positions.Positions[i]);
        ioSink.EndObject();
    }
    if (measured > 0) {
        ioSink.BeginObject(sLevels, measured);
        for (std::size_t i = 0; i < levels.size(); ++i)
            if (levels[i] != LevelNotMeasured)
                ioSink.Number(fLevelKeys[i], levels[i]);
        ioSink.EndObject();
    }
    ioSink.Text(sClass, fClassID);
    ioSink.Number(sEffectiveDuration,
        CuePlaybackDuration(ResolveCuePositions(positions, duration), duration));
    ioSink.Text(sCreated, iCreated);
    ioSink.Text(sUpdated, iUpdated);
    return sortTexts;
}
