/*
 * Runs one edit, measurement or metadata transfer over a whole playlist and works out the dialog's
 * opening values and suggestions. Run opens the progress and the playlist's update, then passes
 * the items one by one to RunForItem, whose switch does the work or hands it to AutoCue or
 * KeepingDatabase. Normalize takes another path and leaves the whole playlist to
 * NormalizePlaylist. Both set fApplied as a last step, so a run that throws does not set it.
 * Prefill keeps nothing between calls, while AttributeValues fills and reuses fAttributeValues.
 */
#include "gui/editors/MassEditPresenter.h"

#include "gui/framework/ProgressFormIndicator.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBAttributeValues.h"

#include "app/DatabaseIntf.h"
#include "app/DatabaseListIntf.h"
#include "app/StandardAttributeServices.h"

#include "playlist/FilePlaylistItem.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "audio/intf/MetadataHandlerIntf.h"

#include "core/DummyProgressIndicator.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceServicesIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <algorithm>

namespace {

// Sorted without regard to case, each once in any letter case (the first spelling kept).
void SortUnique(QStringList& ioList)
{
    // The sort must be stable for the first spelling to survive: "rock", "Jazz", "Rock" becomes
    // "Jazz", "rock", "Rock", and the loop below then drops "Rock". Sorting also puts equal values
    // side by side, which is why comparing with the last kept value is enough.
    std::stable_sort(ioList.begin(), ioList.end(), [](const QString& iA, const QString& iB) {
        return iA.compare(iB, Qt::CaseInsensitive) < 0;
    });
    QStringList unique;
    for (const QString& value : ioList)
        if (unique.isEmpty() || unique.last().compare(value, Qt::CaseInsensitive) != 0)
            unique.append(value);
    ioList = unique;
}

// The name part of each entry, without its value; a null list gives no names.
QStringList NamesOf(const Ref<IStrings>& iStrings)
{
    QStringList names;
    if (iStrings)
        for (int i = 0; i < iStrings->GetCount(); ++i)
            names.append(iStrings->GetName(i));
    return names;
}

} // namespace

TMassEditPresenter::TMassEditPresenter(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylist>& iPlaylist, bool iAllowDatabaseImportExport,
    const Ref<IDBAccess>& iDBAccess)
    : fInstance(iInstance)
    , fPlaylist(iPlaylist)
    , fAllowDatabase(iAllowDatabaseImportExport)
    , fDBAccess(iDBAccess)
{
}

TMassEditPresenter::~TMassEditPresenter() = default;

TMassEditPrefill TMassEditPresenter::Prefill() const
{
    TMassEditPrefill prefill;
    // The standard names go in before the items' own, so that SortUnique keeps the standard
    // spelling where an item writes the same name in another letter case.
    if (fInstance)
        if (const Ref<IStandardAttributeList> standard = GetAllStandardAttributes(fInstance))
            if (const Ref<IStrings> names = standard->GetNames())
                for (int i = 0; i < names->GetCount(); ++i)
                    prefill.AttributeNames.append(names->GetItem(i));
    if (fPlaylist) {
        TReadScope read(fPlaylist.get());
        for (std::int32_t i = 0; i < fPlaylist->GetCount(); ++i) {
            const Ref<IPlaylistItem> item = fPlaylist->GetItem(i);
            if (!item)
                continue;
            // The first item sets the fields and the later ones can only clear them. A cleared
            // field does not fill again: with the titles A, B, A the second item empties it, and
            // the third differs from the empty text and empties it once more. The type works the
            // same way with pitUnknown.
            if (i == 0) {
                prefill.Title = item->GetTitle();
                prefill.Artist = item->GetArtist();
                prefill.EndType = item->GetEndType();
                prefill.ItemType = static_cast<int>(item->GetItemType());
            } else {
                if (item->GetTitle() != prefill.Title)
                    prefill.Title.clear();
                if (item->GetArtist() != prefill.Artist)
                    prefill.Artist.clear();
                if (item->GetEndType() != prefill.EndType)
                    prefill.EndType.clear();
                if (static_cast<int>(item->GetItemType()) != prefill.ItemType)
                    prefill.ItemType = pitUnknown;
            }
            prefill.AttributeNames.append(NamesOf(item->GetAttributes()));
        }
    }
    SortUnique(prefill.AttributeNames);
    return prefill;
}

QString TMassEditPresenter::OperationTitle(TMassEditOperation iOperation)
{
    // The operations with a title are the ones for which KeepsProgressOpen is true; the others get
    // an empty text.
    switch (iOperation) {
    case meoLoudness:
        return _("Analyze loudness");
    case meoExportTag:
        return _("Export to File Tag");
    case meoExportQMD:
        return _("Export to QMD File");
    case meoExportDatabase:
        return _("Export Metadata");
    default:
        return {};
    }
}

bool TMassEditPresenter::IsExport(TMassEditOperation iOperation)
{
    return iOperation == meoExportTag || iOperation == meoExportQMD
        || iOperation == meoExportDatabase;
}

bool TMassEditPresenter::KeepsProgressOpen(TMassEditOperation iOperation)
{
    return IsExport(iOperation) || iOperation == meoLoudness;
}

// The results follow playlist order, but a null item adds no entry, so an index in the list need
// not be the item's index in the playlist. Without a playlist the list is empty and fApplied stays
// as it was.
QStringList TMassEditPresenter::Run(TMassEditOperation iOperation, const TMassEditValues& iValues,
    const Ref<IProgressIndicator>& iProgress)
{
    QStringList results;
    if (!fPlaylist)
        return results;
    // A copy, because EnsureProgressIndicator may have to put an indicator in place of a null one
    // and the parameter is const.
    Ref<IProgressIndicator> progress = iProgress;
    EnsureProgressIndicator(progress);
    if (iOperation == meoLoudness && fInstance) {
        // Fails before any item is touched when no analyser is registered.
        if (!Supports<ILoudnessAnalyzer>(
                fInstance->GetFactory()->CreateObject(ILoudnessAnalyzer::IID, 0)))
            throw Exception(QStringLiteral("No loudness analyzer is registered"));
    }
    TUpdateScope update(fPlaylist.get());
    const std::int32_t count = fPlaylist->GetCount();
    const Ref<IProgressIndicatorAccess> access = progress->StartProgressWithCount(count, rmNumber);
    for (std::int32_t i = 0; i < count; ++i) {
        const Ref<IPlaylistItem> item = fPlaylist->GetItem(i);
        if (!item)
            continue;
        Ref<IProgressIndicator> nested = access
            ? access->CreateProgressIndicator(item->GetTitle(), true, acNoErrors)
            : Ref<IProgressIndicator>();
        EnsureProgressIndicator(nested);
        // Outside the try block on purpose: an exception from a non-export operation leaves Run
        // here and ends the loop, and the results gathered so far are not returned.
        if (!IsExport(iOperation)) {
            results.append(RunForItem(iOperation, iValues, item, nested));
            continue;
        }
        const Ref<ISimpleProgressIndicatorAccess> step = nested->StartSimpleProgress(1, rmNone);
        const Ref<IBaseProgressIndicatorAccess> report
            = Supports<IBaseProgressIndicatorAccess>(step);
        try {
            const QString result = RunForItem(iOperation, iValues, item, nested);
            results.append(result);
            if (report) {
                // RunForItem returns the same translated text, so the two must stay identical. Any
                // other text, such as "not a file", is shown as an error on the item's step, yet
                // the loop goes on.
                if (result == _("OK"))
                    report->SetResult(result);
                else
                    report->SetError(result);
            }
        } catch (const EProgressAborted&) {
            // This handler has to stand before the general one, which would otherwise record an
            // abort as one item's error and carry on.
            throw;
        } catch (const std::exception& e) {
            const QString message = QString::fromUtf8(e.what());
            // RunForItem threw before its result was appended, so a failed item still has exactly
            // one entry.
            results.append(message);
            if (report)
                report->SetError(message);
        }
        if (step)
            step->SetPosition(1);
    }
    update.End();
    // Also reached with an empty playlist, and by an export in which some or all items reported
    // errors.
    fApplied = true;
    return results;
}

QString TMassEditPresenter::RunForItem(TMassEditOperation iOperation,
    const TMassEditValues& iValues, const Ref<IPlaylistItem>& iItem,
    const Ref<IProgressIndicator>& iProgress)
{
    const Ref<IFactory> factory = fInstance ? fInstance->GetFactory() : Ref<IFactory>();
    switch (iOperation) {
    case meoTitle:
        iItem->SetTitle(iValues.Title);
        break;
    case meoArtist:
        iItem->SetArtist(iValues.Artist);
        break;
    case meoEndType:
        iItem->SetEndType(iValues.EndType);
        break;
    case meoItemType:
        // Keeps the cast within the known types: -1, which a combo box gives when nothing is
        // selected, becomes 0, and a number above pitCustom3 becomes pitCustom3.
        iItem->SetItemType(static_cast<TPlaylistItemType>(
            std::clamp(iValues.ItemType, 0, static_cast<int>(pitCustom3))));
        break;
    case meoComment:
        iItem->SetComment(iValues.Comment);
        break;
    case meoAttribute:
        if (const Ref<IStrings> attributes = iItem->GetAttributes()) {
            // The attribute list is changed directly and not through a setter of the item, so the
            // item's own update is opened around the change.
            TUpdateScope update(iItem.get());
            attributes->SetValue(iValues.AttributeName, iValues.AttributeValue);
            update.End();
        }
        break;
    case meoColor:
        iItem->SetColor(iValues.Color);
        break;
    case meoAmplification:
        if (iItem->IsPlayable())
            iItem->SetAmplification(iValues.Amplification);
        break;
    case meoDuration:
        if (iItem->IsFile() && factory)
            factory->CreateMetadataHandler(iItem)->ReadDuration();
        break;
    case meoAutoCueIn:
    case meoAutoFadeOut:
    case meoAutoCueOut:
    case meoAutoCueAll:
        AutoCue(iItem, iOperation);
        break;
    case meoLoudness:
        if (const Ref<IFilePlaylistItem> file = iItem->IsFile() ? iItem->AsFile() : nullptr) {
            const Ref<ILoudnessAnalyzer> analyzer
                = Supports<ILoudnessAnalyzer>(factory->CreateObject(ILoudnessAnalyzer::IID, 0));
            TLoudnessInfo info;
            analyzer->AnalyzeFile(file->CreateFileData(apAnalyze), info, iProgress);
            // The levels are stored only after AnalyzeFile has returned; if it throws or is
            // aborted, the item keeps its old ones.
            file->SetLevel(ltPeak, info.Levels[ltPeak]);
            file->SetLevel(ltTruePeak, info.Levels[ltTruePeak]);
            file->SetLevel(ltLoudness, info.Levels[ltLoudness]);
        }
        break;
    case meoRereadTag:
        // Both reads share one KeepingDatabase call, so the database link is put back after the
        // second of them.
        if (iItem->IsFile() && factory)
            KeepingDatabase(iItem, [&] {
                const Ref<IMetadataHandler> handler = factory->CreateMetadataHandler(iItem);
                handler->ReadCustomTag();
                handler->ReadNativeTags();
            });
        break;
    case meoRereadQMD:
        if (const Ref<IFilePlaylistItem> file = iItem->IsFile() ? iItem->AsFile() : nullptr)
            KeepingDatabase(iItem, [&] { file->LoadQMD(); });
        break;
    case meoRereadDatabase: {
        const Ref<IDatabaseList> databases = fInstance ? fInstance->GetDatabases() : nullptr;
        // An item that names no database, or one that is not in the list, gives null and is left
        // unchanged without a message. The database export makes the same lookup but answers "not
        // from a database".
        const Ref<IDatabase> database = databases && !iItem->GetDatabase().isEmpty()
            ? databases->FindByUniqueID(iItem->GetDatabase())
            : Ref<IDatabase>();
        if (database)
            iItem->Assign(
                Ref<ISerializable>(database->CreatePlaylistItem(iItem->GetDatabaseID()).get()));
        break;
    }
    case meoExportTag:
        if (!iItem->IsFile())
            return _("not a file");
        factory->CreateMetadataHandler(iItem)->WriteCustomTag();
        return _("OK");
    case meoExportQMD:
        if (!iItem->IsFile())
            return _("not a file");
        iItem->AsFile()->SaveQMD();
        return _("OK");
    case meoExportDatabase: {
        const Ref<IDatabaseList> databases = fInstance ? fInstance->GetDatabases() : nullptr;
        const Ref<IDatabase> database = databases && !iItem->GetDatabase().isEmpty()
            ? databases->FindByUniqueID(iItem->GetDatabase())
            : Ref<IDatabase>();
        if (!database)
            return _("not from a database");
        // Asked before saving. Run catches the exception and lists its message for this item, so
        // items from other databases can still be exported in the same run.
        if (!database->GetCapabilities().Contains(dcUpdateItem))
            throw Exception(QStringLiteral("The database cannot save items"));
        database->SavePlaylistItem(iItem);
        return _("OK");
    }
    }
    // Operations that end with a break report nothing and give Run an empty text.
    return {};
}

void TMassEditPresenter::AutoCue(const Ref<IPlaylistItem>& iItem, TMassEditOperation iOperation)
{
    if (!iItem->IsFile() || !fInstance)
        return;
    const Ref<IAutoCueEngine> engine
        = Supports<IAutoCueEngine>(fInstance->GetFactory()->CreateObject(IAutoCueEngine::IID, 0));
    // Unlike the loudness check in Run, this one is made per file item: a playlist without files
    // completes, while the first file item ends the run if no engine is registered.
    if (!engine)
        throw Exception(QStringLiteral("No auto cue engine is registered"));
    // The "all" operation passes all three tests and asks for cue in, fade out and cue out;
    // meoAutoFadeOut passes only the second and asks for the fade out alone.
    TCuePositionTypes types;
    if (iOperation == meoAutoCueIn || iOperation == meoAutoCueAll)
        types.Include(ptCueIn);
    if (iOperation == meoAutoFadeOut || iOperation == meoAutoCueAll)
        types.Include(ptFadeOut);
    if (iOperation == meoAutoCueOut || iOperation == meoAutoCueAll)
        types.Include(ptCueOut);
    engine->PerformAutoCueSelective(iItem, types, true);
}

void TMassEditPresenter::KeepingDatabase(
    const Ref<IPlaylistItem>& iItem, const std::function<void()>& iRead)
{
    // Copies taken before iRead, because loading a tag or QMD file may write these two fields; the
    // item must stay tied to the database entry it came from.
    const QString database = iItem->GetDatabase();
    const QString databaseID = iItem->GetDatabaseID();
    iRead();
    iItem->SetDatabase(database);
    iItem->SetDatabaseID(databaseID);
}

void TMassEditPresenter::Normalize(const Ref<IProgressIndicator>& iProgress)
{
    if (!fPlaylist)
        return;
    NormalizePlaylist(fInstance, fPlaylist, iProgress);
    fApplied = true;
}

QStringList TMassEditPresenter::AttributeValues(
    const QString& iName, const std::function<QStringList()>& iDatabaseValues)
{
    if (iName.isEmpty())
        return {};
    // The key is the name as spelled, so "Genre" and "genre" have separate entries and fetch
    // separately.
    auto cached = fAttributeValues.find(iName);
    if (cached == fAttributeValues.end()) {
        QStringList values;
        if (const Ref<IStandardAttributeList> standard
            = fInstance ? GetAllStandardAttributes(fInstance) : nullptr)
            if (const Ref<IStandardAttribute> attribute = standard->FindByName(iName))
                if (attribute->GetKind() == akDropDown || attribute->GetKind() == akDropDownList)
                    if (const Ref<IStrings> options = attribute->GetValues())
                        for (int i = 0; i < options->GetCount(); ++i)
                            values.append(options->GetItem(i));
        // Called only when the name has no entry yet. An empty answer is cached like any other; if
        // the call throws, nothing has been inserted and the next request asks again.
        if (iDatabaseValues)
            values.append(iDatabaseValues());
        SortUnique(values);
        cached = fAttributeValues.insert(iName, values);
    }
    // The items' own values join the cache, so it grows with use.
    if (fPlaylist) {
        TReadScope read(fPlaylist.get());
        for (std::int32_t i = 0; i < fPlaylist->GetCount(); ++i)
            if (const Ref<IPlaylistItem> item = fPlaylist->GetItem(i))
                if (const Ref<IStrings> attributes = item->GetAttributes())
                    cached->append(attributes->GetValue(iName));
    }
    // Repeated calls append the same item values again, and this removes them. With "Jazz", "Rock"
    // cached and items holding "rock" and "Blues", the list becomes "Blues", "Jazz", "Rock": the
    // cached spelling stood first. A value no item holds any longer stays in the list.
    SortUnique(*cached);
    return *cached;
}

// Static and given its access as an argument, so it can serve inside the iDatabaseValues callback
// without touching the presenter's state.
QStringList TMassEditPresenter::DatabaseAttributeValues(
    const Ref<IDBAccess>& iDBAccess, const QString& iName)
{
    return GetDBAttributeValues(iDBAccess, iName);
}
