/*
 * Runs the playlist page's actions on the playlist that the slots object holds as Content, reading
 * slot, station and Content from it at each call, so the outcome belongs to whatever is open at
 * that moment. Generate only builds a playlist and returns it; TakeContent is the step that puts
 * one into Content. The advertising methods hand Content to the scheduler's routines, while the
 * voice track methods edit a list item by item. A recorded take that was imported goes through
 * WithLibraryVoiceFile first, and its result is what InsertVoiceTrack places.
 */
#include "gui/database/playlists/DBPlaylistTools.h"

#include "gui/database/playlists/DBPlaylistSlots.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBTypes.h"
#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/DatabasePlaylist.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "scheduler/DBAdvertisingTools.h"
#include "scheduler/DBPlaylistGenerator.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QStringList>

#include <cstdint>

namespace {

constexpr double kPlaylistToolsDefaultDuration = 3600;

} // namespace

TDBPlaylistTools::TDBPlaylistTools(
    const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iAccess, TDBPlaylistSlots& iSlots)
    : fInstance(iInstance)
    , fAccess(iAccess)
    , fSlots(iSlots)
{
}

QString TDBPlaylistTools::ExportFileName(TDateTime iSlot)
{
    return FormatDateTime(QStringLiteral("yyyy-mm-dd-hh"), TDBPlaylistSlots::RoundSlot(iSlot));
}

double TDBPlaylistTools::TargetDuration() const
{
    const TDBSubPlaylistInfoArray subPlaylists = fAccess->GetSubPlaylists();
    const int index = fSlots.SubPlaylist();
    // The sign is tested before the cast, since -1 would turn into a huge unsigned index. A target
    // of 0 or less counts as not set and falls through to 3600 seconds.
    if (index >= 0 && static_cast<std::size_t>(index) < subPlaylists.size()
        && subPlaylists[static_cast<std::size_t>(index)].TargetDuration > 0)
        return subPlaylists[static_cast<std::size_t>(index)].TargetDuration;
    return kPlaylistToolsDefaultDuration;
}

void TDBPlaylistTools::TakeContent(const Ref<IPlaylist>& iPlaylist)
{
    const Ref<IDatabasePlaylist>& content = fSlots.Content();
    // Items and base time change inside one update scope, so they form a single update of Content.
    TUpdateScope update(content.get());
    content->Sync(Ref<IBaseList>(iPlaylist.get()), true);
    content->SetBaseTime(fSlots.Slot());
}

Ref<IPlaylist> TDBPlaylistTools::Generate(const QString& iHourTemplate,
    const QString& iMusicTemplate, const QString& iTransitionTemplate,
    IProgressIndicator* iProgress)
{
    TDBPlaylistGenerator generator(fInstance, fAccess, fSlots.Station(), fSlots.Slot(), QString());
    // The length is that of the sub-playlist open at the time of the call; the templates do not
    // set it.
    return generator.GenerateSinglePlaylist(iHourTemplate, iMusicTemplate, iTransitionTemplate,
        fSlots.Slot(), TargetDuration(), iProgress);
}

void TDBPlaylistTools::InsertAdvertising()
{
    ::InsertAdvertising(fInstance, Ref<IPlaylist>(fSlots.Content().get()), fAccess,
        fSlots.Station(), fSlots.Slot());
}

QString TDBPlaylistTools::UpdateAdvertising(const Ref<IProgressIndicator>& iProgress)
{
    std::int32_t inspected = 0;
    std::int32_t changed = 0;
    QStringList lines;
    UpdatePlaylistAdvertising(
        fInstance, Ref<IPlaylist>(fSlots.Content().get()), inspected, changed, lines, iProgress);
    // The two numbers in their order, one "%d" each.
    QString summary = _("Advertising containers inspected: %d, changed: %d");
    // Each pass replaces the first "%d" still left, so the order of this list decides which number
    // goes where: 5 and 2 give "inspected: 5, changed: 2". A translation with fewer placeholders
    // just loses a number.
    for (const std::int32_t number : { inspected, changed }) {
        const qsizetype at = summary.indexOf(QStringLiteral("%d"));
        if (at >= 0)
            summary.replace(at, 2, QString::number(number));
    }
    lines << summary;
    return lines.join(QLatin1Char('\n'));
}

void TDBPlaylistTools::InsertVoiceTrack(const Ref<IPlaylistItem>& iVoiceTrack,
    const Ref<IPlaylistItem>& iItemA, const Ref<IPlaylistItem>& iItemB)
{
    if (!iVoiceTrack)
        return;
    const Ref<IDatabasePlaylist>& content = fSlots.Content();
    {
        TUpdateScope update(content.get());
        // Here -1 covers both a missing A and an A that is not in Content. With A at index 4 the
        // voice track goes to 5.
        const std::int32_t a = iItemA ? content->IndexOf(Ref<IInterface>(iItemA.get())) : -1;
        const Ref<IInterface> voice(iVoiceTrack.get());
        if (a >= 0)
            content->Insert(a + 1, voice);
        else
            content->Add(voice);
        iVoiceTrack->SetCustomized(true);
    }
    // An empty database id is ruled out below, as it would otherwise match items that name no
    // database.
    const QString database = fAccess->GetDatabaseUniqueID();
    for (const Ref<IPlaylistItem>& item : { iItemA, iItemB })
        if (item && !database.isEmpty() && item->GetDatabase() == database)
            item->SetCustomized(true);
}

Ref<IPlaylistItem> TDBPlaylistTools::WithLibraryVoiceFile(const Ref<IPlaylistItem>& iVoiceTrack,
    const Ref<IFilePlaylistItem>& iRecorded, const Ref<IFilePlaylistItem>& iImported)
{
    const Ref<IPlaylistItem> imported(static_cast<IPlaylistItem*>(iImported.get()));
    // The two references have different interface types, so both are brought to IInterface to
    // compare object with object.
    if (Ref<IInterface>(iRecorded.get()) == Ref<IInterface>(iVoiceTrack.get()))
        return imported;
    // A container keeps the carts fired during the take.
    const Ref<IContainerPlaylistItem> container = Supports<IContainerPlaylistItem>(iVoiceTrack);
    const Ref<IPlaylist> content = container ? container->GetPlaylist() : Ref<IPlaylist>();
    const std::int32_t at = content ? content->IndexOf(Ref<IInterface>(iRecorded.get())) : -1;
    // Reached for a track that is no container as well as for a container that does not hold the
    // recorded file; the imported item is then inserted by itself.
    if (at < 0)
        return imported;
    TUpdateScope update(content.get());
    // Deleting first frees the index, so inserting at the same one keeps the order: with carts at
    // 0 and 2 and the file at 1, the item ends up at 1.
    content->Delete(at);
    content->Insert(at, Ref<IInterface>(imported.get()));
    return iVoiceTrack;
}
