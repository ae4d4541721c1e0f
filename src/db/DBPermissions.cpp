/*
 * Holds a user's level, permission sets and write restrictions, checks requests against them and
 * combines them with those of another user. The level and the sets are stored through the fields
 * declared in ClassInfo, the two lists through DoGetConfig and DoSetConfig. ClonePermissions,
 * Union and Intersect work on snapshots and build a new object, so neither source changes. The
 * Require methods return when the request is allowed and throw a 403 otherwise. An empty list
 * means no restriction, so code that empties a list widens the rights.
 */
#include "db/DBPermissions.h"

#include "app/SimpleAuthIntf.h"
#include "core/ClassAttributes.h"
#include "core/PersistentAttributes.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

namespace {

const QString kStations = QStringLiteral("Stations");
const QString kSubPlaylists = QStringLiteral("SubPlaylists");

// "Stations" and "SubPlaylists" are their lines joined by ","; read back split at commas,
// blanks around a comma dropped.
Ref<IStrings> SplitList(const QString& iText)
{
    Ref<IStrings> r = CreateStrings();
    for (const QString& part : iText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Only trimming reveals a blank part: "A, ,B" splits into "A", " " and "B", and gives the
        // lines A and B.
        const QString line = part.trimmed();
        if (!line.isEmpty())
            r->Add(line);
    }
    return r;
}

// The order of the lines counts. The count is compared too, because an empty list and a list of
// one empty line both join to an empty text.
bool SameLines(const Ref<IStrings>& iA, const Ref<IStrings>& iB)
{
    return iA->Join(QStringLiteral("\n")) == iB->Join(QStringLiteral("\n"))
        && iA->GetCount() == iB->GetCount();
}

// Union rule: no restriction on either side is none; else both lists.
Ref<IStrings> UnionOfRestrictions(const Ref<IStrings>& iA, const Ref<IStrings>& iB)
{
    // A plain union would be too narrow here: no restriction combined with {A} must stay without
    // restriction, not become {A}.
    if (iA->GetCount() == 0 || iB->GetCount() == 0)
        return CreateStrings();
    return iA->Union(iB);
}

// Intersect rule: a side without restriction takes the other's list; else the common
// lines, and when there are none, the line that allows nothing.
Ref<IStrings> IntersectOfRestrictions(const Ref<IStrings>& iA, const Ref<IStrings>& iB)
{
    if (iA->GetCount() == 0)
        return iB->Clone();
    if (iB->GetCount() == 0)
        return iA->Clone();
    // {A, B} and {B, C} give {B}. {A} and {B} have nothing in common, and the empty result would
    // read as no restriction, so kNoneAllowed is put in.
    Ref<IStrings> r = iA->Intersect(iB);
    if (r->GetCount() == 0)
        r->Add(TDBPermissions::kNoneAllowed);
    return r;
}

[[noreturn]] void Refuse(const QString& iMessage)
{
    throw EDBBackendException(403, iMessage, QString());
}

} // namespace

const TClassInfo& TDBPermissions::ClassInfo()
{
    // The defaults named here match the state of a new object: administrator level and all
    // permissions.
    static const TClassInfo sInfo = TClassInfo::Of<TDBPermissions, TConfigObject>("TDBPermissions",
        Attributes(ClassIDAttribute("DBPermissions"),
            PersistentXMLNodeNameAttribute("DBPermissions"),
            PersistentFields(
                Field(&TDBPermissions::fUserLevel, PersistentEnumAttribute("UserLevel", "Admin")),
                Field(&TDBPermissions::fGeneralPermissions,
                    PersistentEnumSetListAttribute("GeneralPermissions", "All")),
                Field(&TDBPermissions::fLibraryPermissions,
                    PersistentEnumSetListAttribute("LibraryPermissions", "All")))));
    return sInfo;
}

// Both lists are created here because the other methods use them without a null test; whoever
// replaces one must put another list in its place.
TDBPermissions::TDBPermissions(const Ref<IInstanceData>& iInstance)
    : TConfigObject(iInstance)
    , fGeneralPermissions(TEnumSet<TDBGeneralPermission>::AllValues())
    , fLibraryPermissions(TEnumSet<TDBLibraryPermission>::AllValues())
    , fStations(CreateStrings())
    , fSubPlaylists(CreateStrings())
{
}

HRESULT TDBPermissions::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBPermissions>(this, iIID, oObject) == S_OK)
        return S_OK;
    if (QueryInterfaceOf<ISimpleAuthPermissions>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TConfigObject::QueryInterface(iIID, oObject);
}

Ref<IConfigValues> TDBPermissions::DoGetConfig()
{
    Ref<IConfigValues> config = TConfigObject::DoGetConfig();
    config->WriteString(kStations, fStations->Join(QStringLiteral(",")));
    config->WriteString(kSubPlaylists, fSubPlaylists->Join(QStringLiteral(",")));
    return config;
}

void TDBPermissions::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    TConfigObject::DoSetConfig(iConfig);
    // A missing key reads as an empty text and so gives an empty list, which lifts that
    // restriction.
    fStations = SplitList(iConfig->ReadString(kStations, QString()));
    fSubPlaylists = SplitList(iConfig->ReadString(kSubPlaylists, QString()));
}

QString TDBPermissions::GetSummary()
{
    return TEnum<TDBUserLevel>::ToCaption(GetUserLevel());
}

QString TDBPermissions::AsString()
{
    return Save()->AsJSon(false);
}

void TDBPermissions::FromString(const QString& iText)
{
    Ref<IPersistentObject> object;
    Ref<IPersistentStorage> storage;
    // The text is parsed before the update scope is opened, so a text that is not an object throws
    // while the fields are still untouched. A blank text leaves both storage and object null.
    if (!iText.trimmed().isEmpty()) {
        storage = JSONToPersistentStorage(iText);
        object = storage->AsObject();
        if (!object)
            throw Exception(QStringLiteral("Invalid permissions text"));
    }
    TUpdateScope update(this);
    if (storage)
        Load(storage);
    Ref<IPersistentStorage> member;
    // With a blank text there is no object, so this is false for each key and all three fields
    // below drop to their lowest value.
    auto has = [&](const char* iKey) {
        return object && object->TryGetValue(QLatin1String(iKey), member);
    };
    // These tests come after Load so that they have the last word on keys the text lacks. For a
    // text with only "UserLevel", the level stays as loaded and both permission sets end up empty.
    if (!has("UserLevel"))
        fUserLevel = ulReadOnly;
    if (!has("GeneralPermissions"))
        fGeneralPermissions = {};
    if (!has("LibraryPermissions"))
        fLibraryPermissions = {};
    if (!object) {
        fStations->Clear();
        fSubPlaylists->Clear();
    }
    // The object is marked as changed even if the text gave the values it already had.
    fChanged |= fDefaultChangedDetails;
    update.End();
}

TDBPermissions::TSnapshot TDBPermissions::Snapshot()
{
    // One read scope covers all five fields, so they belong to the same moment. The lists are
    // cloned because FromString clears them in place, which would also empty a shared list.
    TReadScope read(this);
    return TSnapshot { fUserLevel, fGeneralPermissions, fLibraryPermissions, fStations->Clone(),
        fSubPlaylists->Clone() };
}

TDBPermissions::TSnapshot TDBPermissions::SnapshotOf(const Ref<ISimpleAuthPermissions>& iOther)
{
    Ref<IDBPermissions> other = Supports<IDBPermissions>(iOther);
    if (!other)
        throw Exception(QStringLiteral("Permissions of another kind cannot be combined"));
    // One read scope for all fields when it is one of ours; the getters otherwise.
    if (auto* own = dynamic_cast<TDBPermissions*>(other.get()))
        return own->Snapshot();
    // Each getter is a separate call here, so a change made between two of them can show in some
    // of the values only.
    return TSnapshot { other->GetUserLevel(), other->GetGeneralPermissions(),
        other->GetLibraryPermissions(), other->GetStations(), other->GetSubPlaylists() };
}

Ref<ISimpleAuthPermissions> TDBPermissions::FromSnapshot(const TSnapshot& iValues)
{
    // The new object is not yet known to anyone else, so its fields are set without a lock. It
    // takes the lists over without copying them; a snapshot passed in must therefore own its
    // lists, as those from Snapshot do.
    Ref<TDBPermissions> r(NewObject<TDBPermissions>(fInstance));
    r->fUserLevel = iValues.Level;
    r->fGeneralPermissions = iValues.General;
    r->fLibraryPermissions = iValues.Library;
    r->fStations = iValues.Stations;
    r->fSubPlaylists = iValues.SubPlaylists;
    return Ref<ISimpleAuthPermissions>(r.get());
}

Ref<ISimpleAuthPermissions> TDBPermissions::ClonePermissions()
{
    return FromSnapshot(Snapshot());
}

Ref<ISimpleAuthPermissions> TDBPermissions::Union(const Ref<ISimpleAuthPermissions>& iOther)
{
    const TSnapshot a = Snapshot();
    const TSnapshot b = SnapshotOf(iOther);
    // max relies on the levels being ordered from fewer to more rights, as does the comparison in
    // RequireUserLevel. If one side is limited to station A and the other has no limit, the result
    // has none.
    return FromSnapshot(TSnapshot { std::max(a.Level, b.Level), a.General | b.General,
        a.Library | b.Library, UnionOfRestrictions(a.Stations, b.Stations),
        UnionOfRestrictions(a.SubPlaylists, b.SubPlaylists) });
}

Ref<ISimpleAuthPermissions> TDBPermissions::Intersect(const Ref<ISimpleAuthPermissions>& iOther)
{
    const TSnapshot a = Snapshot();
    const TSnapshot b = SnapshotOf(iOther);
    // The lower level wins and only permissions held by both sides remain. If one side is limited
    // to station A and the other to station B, the result may write to neither.
    return FromSnapshot(TSnapshot { std::min(a.Level, b.Level), a.General & b.General,
        a.Library & b.Library, IntersectOfRestrictions(a.Stations, b.Stations),
        IntersectOfRestrictions(a.SubPlaylists, b.SubPlaylists) });
}

TDBUserLevel TDBPermissions::GetUserLevel()
{
    return ReadField(fUserLevel);
}

void TDBPermissions::SetUserLevel(TDBUserLevel iValue)
{
    UpdateFieldDefault(fUserLevel, iValue);
}

TDBGeneralPermissions TDBPermissions::GetGeneralPermissions()
{
    return ReadField(fGeneralPermissions);
}

void TDBPermissions::SetGeneralPermissions(TDBGeneralPermissions iValue)
{
    UpdateFieldDefault(fGeneralPermissions, iValue);
}

TDBLibraryPermissions TDBPermissions::GetLibraryPermissions()
{
    return ReadField(fLibraryPermissions);
}

void TDBPermissions::SetLibraryPermissions(TDBLibraryPermissions iValue)
{
    UpdateFieldDefault(fLibraryPermissions, iValue);
}

Ref<IStrings> TDBPermissions::GetStations()
{
    TReadScope read(this);
    // The caller gets a copy; changing it has no effect until it is passed to SetStations.
    return fStations->Clone();
}

void TDBPermissions::SetStations(const Ref<IStrings>& iValue)
{
    StoreList(fStations, iValue);
}

Ref<IStrings> TDBPermissions::GetSubPlaylists()
{
    TReadScope read(this);
    return fSubPlaylists->Clone();
}

void TDBPermissions::SetSubPlaylists(const Ref<IStrings>& iValue)
{
    StoreList(fSubPlaylists, iValue);
}

void TDBPermissions::StoreList(Ref<IStrings>& ioField, const Ref<IStrings>& iValue)
{
    // A null list is stored as an empty one, which means no restriction. The copy is made before
    // the lock is taken and keeps later changes to the caller's list out of this object.
    Ref<IStrings> copy = iValue ? iValue->Clone() : CreateStrings();
    TUpdateScope update(this);
    // An equal list is not stored and does not mark the object as changed; the same lines in
    // another order do.
    if (!SameLines(ioField, copy)) {
        ioField = copy;
        fChanged |= fDefaultChangedDetails;
    }
    update.End();
}

void TDBPermissions::RequireUserLevel(
    const QString& iStation, TDBUserLevel iLevel, const QString& iSubPlaylist)
{
    TReadScope read(this);
    if (fUserLevel < iLevel)
        Refuse(_("You must be %s to perform this operation")
                   .replace(QLatin1String("%s"), TEnum<TDBUserLevel>::ToCaption(iLevel)));
    // The restrictions apply to writing only. A user limited to station A passes for station B
    // when iLevel is ulReadOnly, and is refused there for any higher level.
    if (iLevel > ulReadOnly && fStations->GetCount() > 0 && !fStations->Contains(iStation))
        Refuse(_("You have no write permission for this station."));
    // An empty iSubPlaylist means that the request concerns no sub-playlist, so that list is not
    // consulted.
    if (iLevel > ulReadOnly && !iSubPlaylist.isEmpty() && fSubPlaylists->GetCount() > 0
        && !fSubPlaylists->Contains(iSubPlaylist))
        Refuse(_("You have no write permission for this sub-playlist."));
}

void TDBPermissions::RequireGeneralPermission(TDBGeneralPermission iPermission)
{
    TReadScope read(this);
    // Only the set decides, not the level: an administrator whose set lacks the permission is
    // refused as well.
    if (!fGeneralPermissions.Contains(iPermission))
        Refuse(
            _("Permission denied for this operation (%s)")
                .replace(QLatin1String("%s"), TEnum<TDBGeneralPermission>::ToCaption(iPermission)));
}

void TDBPermissions::RequireLibraryPermission(TDBLibraryPermission iPermission)
{
    TReadScope read(this);
    if (!fLibraryPermissions.Contains(iPermission))
        Refuse(
            _("Permission denied for this operation (%s)")
                .replace(QLatin1String("%s"), TEnum<TDBLibraryPermission>::ToCaption(iPermission)));
}
