#pragma once

// TItemRowRecord: the record of a library item built straight from its row, without
// making the item: the members the item's Save writes, in the order its class's field
// table gives them, followed by the item dictionary's "EffectiveDuration", "Created" and
// "Updated". It takes the rows of file items that keep nothing in XML data, icons, cue data,
// container content or a colour (see Takes); the dictionary makes the item for any other
// row and takes its record from Save.
//
// The row's values go into the record as the item's setters and Save would store them: a
// duration and a cue position rounded to 0.001 when it differs from the one before by more
// than that, a member left out where it holds its field's default.

#include "core/Interface.h"
#include "core/QuorvaneTypes.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class IPersistentObject;
class IPlaylistItem;
class ISQLResultSet;
class IStrings;
class TJSONTextWriter;

class TItemRowRecord {
public:
    // Calls its argument with each attribute row's name and value, in the order of the rows.
    using TAttributeRows
        = std::function<void(const std::function<void(const QString&, const QString&)>&)>;
    // The same with each cue marker row's known type and position.
    using TMarkerRows = std::function<void(const std::function<void(TCuePositionType, double)>&)>;

    // The records of iPrototype's class, a new item of the class "File"; Usable() tells
    // whether its field table is one this builder knows every field of.
    explicit TItemRowRecord(const Ref<IPlaylistItem>& iPrototype);
    ~TItemRowRecord();
    TItemRowRecord(const TItemRowRecord&) = delete;
    TItemRowRecord& operator=(const TItemRowRecord&) = delete;

    bool Usable() const { return fUsable; }
    // Whether the row (as the dictionary selects it) is one this builder takes: no XML
    // data and no colour. Icons, cue data and content are the caller's to check.
    static bool Takes(ISQLResultSet& iRow);
    // The record of the item of the current row, ID iID.
    Ref<IPersistentObject> Build(ISQLResultSet& iRow, int iID, const TAttributeRows& iAttributes,
        const TMarkerRows& iMarkers, const QString& iCreated, const QString& iUpdated);
    // The artist and title members of a record, empty where it leaves them out.
    struct TSortTexts {
        QString Artist;
        QString Title;
    };
    // The text of that record as ioWriter writes it at iDepth, all but its closing brace
    // (more members may follow); one description of the members makes both.
    TSortTexts Write(TJSONTextWriter& ioWriter, int iDepth, ISQLResultSet& iRow, int iID,
        const TAttributeRows& iAttributes, const TMarkerRows& iMarkers, const QString& iCreated,
        const QString& iUpdated);

    // Where a member of the record comes from.
    enum class TSource;
    // A member's name, with the text the writer makes of it (see ItemRowRecord.cpp).
    struct TName;

private:
    struct TSlot;

    // The members of the record, in its order, into ioSink (see Build and Write).
    template <class TSink>
    TSortTexts Emit(TSink& ioSink, ISQLResultSet& iRow, int iID, const TAttributeRows& iAttributes,
        const TMarkerRows& iMarkers, const QString& iCreated, const QString& iUpdated);

    bool fUsable = false;
    // The members the row may fill, in the order of the field table.
    std::vector<TSlot> fSlots;
    QString fClassID;
    // The attribute lines of the row at hand, as the item keeps them.
    Ref<IStrings> fAttributes;
    // The type's key as the item saves it, by the row's text: a few texts over and over.
    std::vector<std::pair<QString, QString>> fTypeKeys;
    const QString& TypeKeyOf(const QString& iText);
    // The keys of the cue marker and level types, by value.
    std::vector<TName> fMarkerKeys;
    std::vector<TName> fLevelKeys;
};
