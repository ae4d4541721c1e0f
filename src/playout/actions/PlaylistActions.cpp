/*
 * Loads a playlist file through an importer and hands the result to one of five targets, or
 * shuffles what is still to come in the control. For the loading actions, Put joins two callbacks,
 * one that finds the control and one that runs LoadPlaylistFile, and PutPlaylist decides which of
 * them runs first. The shuffle action takes neither path: it works directly on the playback
 * control inside one update.
 */
#include "playout/actions/PlaylistActions.h"

#include "playlist/intf/ItemFactoryRoutines.h"
#include "playlist/intf/PlaylistStorageIntf.h"
#include "playout/PlayoutIntf.h"

#include "core/ClassAttributes.h"
#include "core/DateTimeRoutines.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/PersistentAttributes.h"
#include "core/UpdateScope.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistActionOption>()
{
    static const TEnumTypeInfo kInfo { "TPlaylistActionOption", "pao", { "paoCurrentHourOnly" },
        { "Only load current hour (if supported by file type)" }, {} };
    return kInfo;
}

const TClassInfo& TBasePlaylistAction::ClassInfo()
{
    using T = TBasePlaylistAction;
    static const TClassInfo sInfo = TClassInfo::Of<T, TBaseFileAction>("TBasePlaylistAction",
        Attributes(PersistentFields(
            Field(&T::fFileFormat, PersistentStringAttribute("FileFormat", "")),
            Field(&T::fFileImportTasks, PersistentEnumSetListAttribute("FileImportTasks", "All")),
            Field(&T::fPlaylistOptions,
                PersistentEnumSetAttribute("PlaylistOptions", "Option", "")))));
    return sInfo;
}

// IPlaylistAction does not derive from IAction, so it is answered here, while requests for the
// action and file interfaces go up to the base class.
HRESULT TBasePlaylistAction::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPlaylistAction>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseFileAction::QueryInterface(iIID, oObject);
}

QString TBasePlaylistAction::DoGetFilter()
{
    return GetPlaylistImportFilterText(fInstance);
}

// Picks the importer, then reads either one hour or the whole file. It touches no playback
// control, so a failure here leaves the playlist on air as it was.
Ref<IPlaylist> TBasePlaylistAction::LoadPlaylistFile(std::int32_t iTimeOffset)
{
    const QString filename = ExpandVariables(GetFilename(), iTimeOffset, false);
    const QString format = GetFileFormat();
    Ref<IPlaylistImporter> importer;
    // A format that is set wins even when the file's extension suggests another importer; the
    // extension counts only when the format is empty.
    if (!format.isEmpty())
        importer = Supports<IPlaylistImporter>(
            InstanceFactory(fInstance)->CreateObjectByClassID(IPlaylistImporter::IID, format));
    else
        importer = CreatePlaylistImporterForFile(fInstance, filename);
    // Checked after both branches, since an object that lacks the importer interface and a file
    // without a matching importer both end up as null here.
    if (!importer)
        throw Exception(QStringLiteral("Invalid class ID: %1").arg(format));
    if (GetPlaylistOptions().Contains(paoCurrentHourOnly)) {
        // The offset of this run and the action's own are combined in seconds, and dividing by
        // 86400 turns them into the days that TDateTime counts. At 22:45 with 5400 seconds in all,
        // 0.0625 days are added, which gives 00:15 and so hour 0. Only the hour reaches the
        // importer; the change of date does not.
        const std::int32_t offset = AddOffsets(iTimeOffset, GetTimeOffset());
        const TDateTime time = InstanceNow(fInstance) + offset / 86400.0;
        return importer->LoadPlaylistHour(filename, DecodeDateTime(time).Hour, smAutomatic,
            QString(), Ref<IItemLookup>(), GetFileImportTasks(), Ref<IProgressIndicator>());
    }
    return importer->LoadPlaylist(
        filename, Ref<IItemLookup>(), GetFileImportTasks(), Ref<IProgressIndicator>());
}

void TBasePlaylistAction::Put(
    TPlaylistTarget iTarget, std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset)
{
    // The callbacks capture the parameters by reference, which holds because PutPlaylist calls
    // them before it returns and does not keep them.
    PutPlaylist(
        iTarget, [&] { return GetActionPlaybackControl(*this, iDefaultPlaylist); },
        [&] { return LoadPlaylistFile(iTimeOffset); });
}

// The class template only declares ClassInfo, so each of the five aliases needs its own
// specialization, here and declared in the header. A further target without one would fail to link
// as soon as its ClassInfo is used.
template <> const TClassInfo& TLoadPlaylistAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TLoadPlaylistAction, TBasePlaylistAction>("TLoadPlaylistAction",
            Attributes(ClassIDAttribute("LoadPlaylist"), ClassCategoryAttribute("Playlist"),
                ClassDescriptionAttribute("Load playlist")));
    return sInfo;
}

template <> const TClassInfo& TLoadAndPlayPlaylistAction::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TLoadAndPlayPlaylistAction, TBasePlaylistAction>(
        "TLoadAndPlayPlaylistAction",
        Attributes(ClassIDAttribute("LoadAndPlayPlaylist"), ClassCategoryAttribute("Playlist"),
            ClassDescriptionAttribute("Load and play playlist")));
    return sInfo;
}

template <> const TClassInfo& TInsertPlaylistAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TInsertPlaylistAction, TBasePlaylistAction>("TInsertPlaylistAction",
            Attributes(ClassIDAttribute("InsertPlaylist"), ClassCategoryAttribute("Playlist"),
                ClassDescriptionAttribute("Insert playlist")));
    return sInfo;
}

template <> const TClassInfo& TInsertAndPlayPlaylistAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TInsertAndPlayPlaylistAction, TBasePlaylistAction>(
            "TInsertAndPlayPlaylistAction",
            Attributes(ClassIDAttribute("InsertAndPlayPlaylist"),
                ClassCategoryAttribute("Playlist"),
                ClassDescriptionAttribute("Insert and play playlist")));
    return sInfo;
}

template <> const TClassInfo& TAppendPlaylistAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TAppendPlaylistAction, TBasePlaylistAction>("TAppendPlaylistAction",
            Attributes(ClassIDAttribute("AppendPlaylist"), ClassCategoryAttribute("Playlist"),
                ClassDescriptionAttribute("Append playlist")));
    return sInfo;
}

const TClassInfo& TShufflePlaylistAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TShufflePlaylistAction, TBasePlaylistAction>("TShufflePlaylistAction",
            Attributes(ClassIDAttribute("ShufflePlaylist"), ClassCategoryAttribute("Playlist"),
                ClassDescriptionAttribute("Shuffle playlist")));
    return sInfo;
}

void TShufflePlaylistAction::DoExecute(std::int32_t iDefaultPlaylist, std::int32_t)
{
    const Ref<IPlaybackControl> control = GetActionPlaybackControl(*this, iDefaultPlaylist);
    // Opened before the next index is read, so the choice of the start and the shuffle itself
    // belong to the same update.
    TUpdateScope update(control.get());
    std::int32_t start = control->GetNextIndex();
    if (start < 0) {
        // The next player's item left the list: what played and what waits in a player
        // stays where it is.
        start = control->GetHistoryCount();
        // The scan runs to the end instead of stopping at the first loaded item, so the last one
        // found in a player sets the start. With a history of 3, a count of 8 and players holding
        // items 3 and 5, start goes from 3 to 4 and then to 6: items 6 and 7 are shuffled, and
        // item 4 keeps its place although no player holds it.
        for (std::int32_t i = start; i < control->GetCount(); ++i)
            if (control->GetPlayerOfItem(control->GetItem(i)) >= 0)
                start = i + 1;
    }
    control->ShuffleFrom(start);
    update.End();
}
