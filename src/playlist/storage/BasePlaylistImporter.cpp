/*
 * Loads playlists from files whole, by hour or by block, and resolves item IDs against a database.
 * Each public load picks a lookup, resets the per-import state with BeginImport and then either
 * calls the format's own loader or cuts a fully loaded playlist into parts. Hour and block parts
 * are cached separately, each under a key of the inputs they came from. While a format parses, it
 * calls LookupItem, which chooses the database at the first ID and turns failures into error
 * items.
 */
#include "playlist/storage/BasePlaylistImporter.h"

#include "playlist/storage/ImportErrorItem.h"
#include "playlist/storage/StorageAttributes.h"

#include "app/DatabaseListIntf.h"

#include "core/CoreErrors.h"
#include "core/DateTimeRoutines.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceObject.h"
#include "core/Translate.h"

#include <QDate>
#include <QRegularExpression>

namespace {

template <class A> bool HasClassAttribute(const TClassInfo& iClass)
{
    return FindClassAttribute<A>(iClass) != nullptr;
}

// The three patterns number their groups alike, and FilenameToSlot relies on it: 1 is the year as
// written, 2 its optional "20", 3 the two-digit year, 4 the month, 5 the day, 6 the hour, 7 the
// block. A block number needs a dash before it, while the other dashes are optional.
const QRegularExpression& SlotPattern(TPlaylistImportStyle iStyle)
{
    static const QRegularExpression kDay(QStringLiteral("^((20)?(\\d\\d))-?(\\d\\d)-?(\\d\\d)$"));
    static const QRegularExpression kHourSlot(
        QStringLiteral("^((20)?(\\d\\d))-?(\\d\\d)-?(\\d\\d)-?(\\d\\d)$"));
    static const QRegularExpression kBlock(
        QStringLiteral("^((20)?(\\d\\d))-?(\\d\\d)-?(\\d\\d)-?(\\d\\d)-(\\d+)$"));
    switch (iStyle) {
    case isHour:
        return kHourSlot;
    case isBlock:
        return kBlock;
    default:
        return kDay;
    }
}

} // namespace

const TClassInfo& TBasePlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBasePlaylistImporter, TBaseFileStorage>("TBasePlaylistImporter",
            Attributes(ClassTypeDescriptionAttribute("Playlist file import filter")));
    return sInfo;
}

TBasePlaylistImporter::TBasePlaylistImporter(const Ref<IInstanceData>& iInstance)
    : TBaseFileStorage(iInstance)
{
}

HRESULT TBasePlaylistImporter::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPlaylistImporter>(this, iIID, oObject) == S_OK)
        return S_OK;
    if (QueryInterfaceOf<IPlaylistStorage>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseFileStorage::QueryInterface(iIID, oObject);
}

bool TBasePlaylistImporter::SupportsHourFilter(const TClassInfo& iClass)
{
    return HasClassAttribute<SupportsHourFilterAttribute>(iClass);
}

bool TBasePlaylistImporter::SupportsBlockFilter(const TClassInfo& iClass)
{
    return HasClassAttribute<SupportsBlockFilterAttribute>(iClass);
}

Ref<IPlaylist> TBasePlaylistImporter::NewPlaylist()
{
    Ref<IPlaylist> playlist = fInstance->GetFactory()->CreatePlaylist();
    if (!playlist)
        throw EIntfCastError();
    return playlist;
}

// Takes the first database in the list whether or not it is enabled; FirstEnabledDatabase is the
// one that checks. Null when the list is missing or empty.
Ref<IItemLookup> TBasePlaylistImporter::LookupOrFirstDatabase(const Ref<IItemLookup>& iLookup)
{
    if (iLookup)
        return iLookup;
    Ref<IDatabaseList> databases = fInstance->GetDatabases();
    if (!databases || databases->GetCount() == 0)
        return {};
    return Supports<IItemLookup>(databases->GetItem(0));
}

// Clearing fCurrentDatabaseTried makes the next LookupItem choose its database again from the new
// lookup. The cached parts and their keys are left alone, since they must outlive a single import.
void TBasePlaylistImporter::BeginImport(const QString& iFilename, const Ref<IItemLookup>& iLookup)
{
    fCurrentFilename = iFilename;
    fPassedInLookup = iLookup;
    fCurrentDatabaseTried = false;
    fCurrentDatabase = nullptr;
    fUnknownIDLibrary = nullptr;
    fUnknownIDFolder.clear();
    fCurrentContext.clear();
}

Ref<IPlaylist> TBasePlaylistImporter::LoadPlaylist(const QString& iFilename,
    const Ref<IItemLookup>& iLookup, TFileImportTasks iFileImportTasks,
    const Ref<IProgressIndicator>& iProgressIndicator)
{
    const Ref<IItemLookup> lookup = LookupOrFirstDatabase(iLookup);
    BeginImport(iFilename, lookup);
    return DoLoadPlaylist(iFilename, lookup, iFileImportTasks, iProgressIndicator);
}

Ref<IPlaylist> TBasePlaylistImporter::DoLoadPlaylistFiltered(const QString&, std::int32_t,
    std::int32_t, const Ref<IItemLookup>&, TFileImportTasks, const Ref<IProgressIndicator>&)
{
    throw Exception(QStringLiteral("Abstract Error"));
}

Ref<IPlaylist> TBasePlaylistImporter::LoadPlaylistHour(const QString& iFilename, std::int32_t iHour,
    TPlaylistSplitMode iHourSplitMode, const QString& iHourSplitParameter,
    const Ref<IItemLookup>& iLookup, TFileImportTasks iFileImportTasks,
    const Ref<IProgressIndicator>& iProgressIndicator)
{
    const Ref<IItemLookup> lookup = LookupOrFirstDatabase(iLookup);
    BeginImport(iFilename, lookup);
    // In automatic mode the format filters while it reads, so the cache is neither used nor
    // changed. The -1 asks for the whole hour instead of one block.
    if (iHourSplitMode == smAutomatic) {
        if (!SupportsHourFilter(ClassType()))
            throw Exception(_("Automatic splitting of hours is not supported for this file type."));
        return DoLoadPlaylistFiltered(
            iFilename, iHour, -1, lookup, iFileImportTasks, iProgressIndicator);
    }
    // The requested hour is not part of the key, because one split yields the parts of every hour:
    // asking for hour 14 and then 15 with the same arguments reads the file once.
    const TSplitKey key { iFilename, iHourSplitMode, iHourSplitParameter, lookup.get(),
        iFileImportTasks, -1, smNone, {} };
    if (!fHourKey || !(*fHourKey == key)) {
        // Forgotten first: a load or split that fails leaves no parts behind under the key.
        fHourKey.reset();
        fLastHourParts.clear();
        Ref<IPlaylist> whole
            = LoadPlaylist(iFilename, lookup, iFileImportTasks, iProgressIndicator);
        SplitPlaylist(fInstance, whole, iHourSplitMode, 0, fLastHourParts, iHourSplitParameter);
        fHourKey = key;
        fLastProcessedFilename = iFilename;
    }
    const auto found = fLastHourParts.find(iHour);
    // An hour without a part gives a new empty playlist, not null.
    return found != fLastHourParts.end() ? found->second : NewPlaylist();
}

Ref<IPlaylist> TBasePlaylistImporter::LoadPlaylistBlock(const QString& iFilename,
    std::int32_t iHour, std::int32_t iBlock, TPlaylistSplitMode iHourSplitMode,
    const QString& iHourSplitParameter, TPlaylistSplitMode iBlockSplitMode,
    const QString& iBlockSplitParameter, const Ref<IItemLookup>& iLookup,
    TFileImportTasks iFileImportTasks, const Ref<IProgressIndicator>& iProgressIndicator)
{
    const Ref<IItemLookup> lookup = LookupOrFirstDatabase(iLookup);
    BeginImport(iFilename, lookup);
    if (iBlockSplitMode == smAutomatic) {
        if (!SupportsBlockFilter(ClassType()))
            throw Exception(
                _("Automatic splitting of blocks is not supported for this file type."));
        return DoLoadPlaylistFiltered(
            iFilename, iHour, iBlock, lookup, iFileImportTasks, iProgressIndicator);
    }
    // Without an hour the whole file is split, and the hour's split mode plays no part.
    const TSplitKey key { iFilename, iHour == -1 ? smNone : iHourSplitMode,
        iHour == -1 ? QString() : iHourSplitParameter, lookup.get(), iFileImportTasks, iHour,
        iBlockSplitMode, iBlockSplitParameter };
    // This key does include the hour, so moving from hour 14 to 15 splits into blocks again. With
    // a non-automatic hour mode, LoadPlaylistHour can still serve the new hour from its own cache
    // without reading the file.
    if (!fBlockKey || !(*fBlockKey == key)) {
        fBlockKey.reset();
        fLastBlockParts.clear();
        Ref<IPlaylist> source;
        if (iHour == -1)
            source = LoadPlaylist(iFilename, lookup, iFileImportTasks, iProgressIndicator);
        else
            source = LoadPlaylistHour(iFilename, iHour, iHourSplitMode, iHourSplitParameter, lookup,
                iFileImportTasks, iProgressIndicator);
        SplitPlaylist(fInstance, source, iBlockSplitMode, 1, fLastBlockParts, iBlockSplitParameter);
        // Set only after the split succeeded, so a failed attempt is repeated by the next request
        // instead of being taken for an empty result.
        fBlockKey = key;
        fLastProcessedHour = iHour;
    }
    const auto found = fLastBlockParts.find(iBlock);
    return found != fLastBlockParts.end() ? found->second : NewPlaylist();
}

// Returns false and leaves both outputs untouched when the name does not have the form of the
// style. A name of the right form with an impossible date, such as 20240230, raises instead.
bool TBasePlaylistImporter::FilenameToSlot(
    const QString& iFilename, TPlaylistImportStyle iStyle, TDateTime& oSlot, std::int32_t& oBlock)
{
    QString name = iFilename;
    // Windows separators become slashes so that the folder part of the path is cut off below.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QRegularExpressionMatch match
        = SlotPattern(iStyle).match(ExtractFileNameWithoutExt(name));
    if (!match.hasMatch())
        return false;
    // "20240315" has the "20" in group 2 and gives 2024 directly; "240315" gives 2000 + 24. For
    // "200315" the optional "20" has to be given up for the rest to match, so it reads as 15 March
    // 2020.
    const int year = match.capturedLength(2) > 0 ? match.captured(1).toInt()
                                                 : 2000 + match.captured(3).toInt();
    const int month = match.captured(4).toInt();
    const int day = match.captured(5).toInt();
    if (!QDate::isValid(year, month, day))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    // A TDateTime counts in days, so hour 18 adds 18 / 24 = 0.75. Styles without an hour or block
    // group capture nothing there, which converts to 0.
    oSlot = DateFromQDate(QDate(year, month, day)) + match.captured(6).toInt() / 24.0;
    oBlock = match.captured(7).toInt();
    return true;
}

// The exporter class comes from an attribute on the importer's class and is created with the same
// instance data. Null when the class names no exporter.
Ref<IPlaylistExporter> TBasePlaylistImporter::CreateExporter()
{
    const HasExporterAttribute* exporter = FindClassAttribute<HasExporterAttribute>(ClassType());
    if (!exporter)
        return {};
    return Supports<IPlaylistExporter>(
        TInstanceObject::CreateInstance(exporter->fValue(), fInstance));
}

Ref<IItemLookup> TBasePlaylistImporter::FirstEnabledDatabase()
{
    Ref<IDatabaseList> databases = fInstance->GetDatabases();
    if (!databases)
        return {};
    // The read lock covers the whole walk over the list and is released on both the normal and the
    // exception path.
    databases->BeginRead();
    Ref<IItemLookup> found;
    try {
        // Stops at the first hit; an enabled database that yields no lookup leaves found null, and
        // the search goes on.
        for (std::int32_t i = 0; !found && i < databases->GetCount(); ++i) {
            Ref<IDatabase> database = databases->GetItem(i);
            if (database && database->GetEnabled())
                found = Supports<IItemLookup>(database);
        }
    } catch (...) {
        databases->EndRead();
        throw;
    }
    databases->EndRead();
    return found;
}

// The outer handlers turn a failure into a warning plus an error item, so one bad ID does not end
// the import. A lookup that returns null without raising stays null and gives no warning.
void TBasePlaylistImporter::LookupItem(
    const QString& iID, TImportLookupKind iKind, Ref<IPlaylistItem>& oItem)
{
    oItem = nullptr;
    try {
        // Done once per import, at the first ID. The flag is set last: if the choice itself
        // raises, the next ID tries again, whereas finding no database is remembered and each ID
        // then gets the error below.
        if (!fCurrentDatabaseTried) {
            fCurrentDatabase = fPassedInLookup ? fPassedInLookup : FirstEnabledDatabase();
            fUnknownIDLibrary = Supports<IUnknownIDLibrary>(fCurrentDatabase);
            // The library is kept only if it stores unknown IDs; otherwise the pointer is dropped,
            // and the handlers below use that null to tell the two cases apart.
            if (fUnknownIDLibrary && !fUnknownIDLibrary->KeepsUnknownExternalIDs(fUnknownIDFolder))
                fUnknownIDLibrary = nullptr;
            fCurrentDatabaseTried = true;
        }
        if (!fCurrentDatabase)
            throw Exception(_("No active database connection found."));
        switch (iKind) {
        case lkInternalID:
            oItem = fCurrentDatabase->LookupByInternalID(iID);
            break;
        case lkExternalID:
            try {
                oItem = fCurrentDatabase->LookupByExternalID(iID);
            } catch (const Exception& e) {
                // Rethrown from inside the outer try, so it ends in the handlers below as a
                // warning and a context error item. An exception from KeepUnknownExternalID takes
                // the same way.
                if (!fUnknownIDLibrary)
                    throw;
                oItem = KeepUnknownExternalID(iID, e.Message());
            } catch (const std::exception& e) {
                if (!fUnknownIDLibrary)
                    throw;
                oItem = KeepUnknownExternalID(iID, QString::fromLocal8Bit(e.what()));
            }
            break;
        case lkID:
            oItem = fCurrentDatabase->LookupByID(iID);
            break;
        }
    } catch (const Exception& e) {
        AddWarning(e.Message());
        oItem = CreateContextErrorItem(e.Message());
    } catch (const std::exception& e) {
        const QString message = QString::fromLocal8Bit(e.what());
        AddWarning(message);
        oItem = CreateContextErrorItem(message);
    }
}

// Needs fUnknownIDLibrary to be set, which LookupItem checks before calling.
Ref<IPlaylistItem> TBasePlaylistImporter::KeepUnknownExternalID(
    const QString& iID, const QString& iMessage)
{
    Ref<IPlaylistItem> item = CreateErrorPlaylistItem(fInstance, iMessage);
    item->SetExternalID(iID);
    // Notes the file and the time of the import, not the current context, because the item stays
    // in the library after this import.
    item->SetComment(
        fCurrentFilename + QLatin1Char('\r') + FormatDateTime(QStringLiteral("ddddd ttt"), Now()));
    // Comes last so that the library receives the item with its external ID and comment already
    // filled in; the ID it returns then goes into the item.
    item->SetDatabaseID(fUnknownIDLibrary->AddUnknownExternalID(item, fUnknownIDFolder));
    return item;
}

Ref<IPlaylistItem> TBasePlaylistImporter::CreateContextErrorItem(const QString& iMessage)
{
    Ref<IPlaylistItem> item = CreateErrorPlaylistItem(fInstance, iMessage);
    item->SetComment(fCurrentContext);
    return item;
}
