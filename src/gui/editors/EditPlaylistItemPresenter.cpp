/*
 * Runs an edit session on clones of a playlist item and its metadata: LoadItem makes the clones,
 * the pages read and write them, and Commit copies them back into the originals. Pages, preview
 * and exports share the one cloned item, so the pages have to be saved into it before it is
 * checked, copied or written out. The preview is built from the clone on first demand and has to
 * be released before the clone is replaced. Queue messages come in through HandleMessage, which
 * turns them into remote commands, page updates or playback callbacks.
 */
#include "gui/editors/EditPlaylistItemPresenter.h"

#include "gui/editors/QueueObserving.h"

#include "playout/SourceControlIntf.h"

#include "app/DatabaseIntf.h"
#include "app/DatabaseListIntf.h"
#include "app/RemoteControllerIntf.h"
#include "audio/intf/MetadataHandlerIntf.h"
#include "audio/intf/AudioRoutingIntf.h"
#include "audio/intf/PlaybackDeviceSet.h"
#include "playlist/ItemRoutines.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "core/BaseMessage.h"
#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"
#include "core/VCLMessageQueue.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kItemDialogPreferences = QStringLiteral("preferences");
const QString kItemDialogSection = QStringLiteral("EditPlaylistItemDialog");
const QString kItemDialogActivePage = QStringLiteral("ActivePage");
const QString kPreviewNode = QStringLiteral("CueEditor");

// A file name with a scheme ("http://...") names a stream, not a file on disk.
bool IsURL(const QString& iName)
{
    const qsizetype scheme = iName.indexOf(QLatin1String("://"));
    return scheme > 1;
}

} // namespace

TEditPlaylistItemPresenter::TEditPlaylistItemPresenter(const Ref<IInstanceData>& iInstance,
    TEditPlaylistItemOpenMode iOpenMode, bool iReadOnly, bool iAllowPrevNext)
    : fInstance(iInstance)
    , fOpenMode(iOpenMode)
    , fReadOnly(iReadOnly)
    , fAllowPrevNext(iAllowPrevNext)
{
    // Without an instance or a dispatcher there is no queue, and HandleMessage is then never
    // called.
    if (fInstance && fInstance->GetMessageDispatcher()) {
        fQueue = std::make_unique<TVCLMessageQueue>(
            fInstance, QStringLiteral("TEditPlaylistItemForm"), false);
        fQueue->SetOnMessage(
            [this](const Ref<IBaseMessage>& iMessage) { HandleMessage(iMessage); });
    }
    // The reference is kept so that the destructor ends the observation on the same object it was
    // begun on.
    if (fInstance)
        fRemoteController = Ref<IInterface>(fInstance->GetRemoteController().get());
    Observe(fRemoteController, true);
}

TEditPlaylistItemPresenter::~TEditPlaylistItemPresenter()
{
    // The page entries hold plain pointers that are called here and in the loop below, so the page
    // objects must still be alive when the presenter is destroyed.
    ReleaseSourceControl();
    for (TEditPlaylistItemPageEntry& entry : fPages)
        entry.Page->ReleaseItem();
    Observe(fRemoteController, false);
    Observe(fClonedItem, false);
    Observe(fClonedMetadata, false);
}

void TEditPlaylistItemPresenter::Observe(const Ref<IInterface>& iObject, bool iOn)
{
    ObserveWithQueue(fQueue.get(), iObject, iOn);
}

int TEditPlaylistItemPresenter::AddPage(const TEditPlaylistItemPageEntry& iEntry)
{
    auto place = fPages.begin();
    // The strict comparison stops at the first equal priority. With pages of 10 and 20, another 20
    // goes to index 1 and moves the earlier one to 2, so an index returned before may no longer
    // fit once more pages are added.
    while (place != fPages.end() && place->Priority < iEntry.Priority)
        ++place;
    return static_cast<int>(fPages.insert(place, iEntry) - fPages.begin());
}

QStringList TEditPlaylistItemPresenter::VisibleCaptions() const
{
    QStringList captions;
    for (const TEditPlaylistItemPageEntry& entry : fPages)
        if (entry.Visible)
            captions << entry.Caption;
    return captions;
}

void TEditPlaylistItemPresenter::LoadItem(
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata)
{
    // The old preview plays the old clone, so it goes first, while the pages can still let go of
    // it and its file.
    ReleaseSourceControl();
    Observe(fClonedItem, false);
    fClonedItem = nullptr;
    fItem = iItem;
    fMetadata = iMetadata;
    fItemHash.clear();
    if (fItem) {
        fClonedItem = Supports<IPlaylistItem>(fItem->Clone());
        // The hash is taken from the item, not the clone: Commit compares it with the item's hash
        // at that time to notice changes made elsewhere.
        fItemHash = fItem->GetHash();
        Observe(fClonedItem, true);
    }
    if (fMetadata) {
        Observe(fClonedMetadata, false);
        fClonedMetadata = Supports<IPlaylistItemMetadata>(fMetadata->Clone());
        Observe(fClonedMetadata, true);
    }
    ReloadPages();
    // ReloadPages has just set the Visible flags anew, so the active index is checked again: the
    // tab stays if the new item still shows it.
    SetActivePage(fActivePage);
    // Stays null when the item names no database or the list does not know it, which turns off
    // both database entries in Exports.
    fDatabase = nullptr;
    if (fItem && fInstance && !fItem->GetDatabase().isEmpty())
        if (const Ref<IDatabaseList> databases = fInstance->GetDatabases())
            fDatabase = databases->FindByUniqueID(fItem->GetDatabase());
}

void TEditPlaylistItemPresenter::ReloadPages()
{
    for (TEditPlaylistItemPageEntry& entry : fPages) {
        // The original item decides whether a page fits, but the page is loaded with the clones to
        // edit and gets the originals beside them.
        entry.Visible = fItem && entry.Page->SupportsItem(fItem, fMetadata);
        if (entry.Visible)
            entry.Page->LoadItem(fClonedItem, fClonedMetadata, fItem, fMetadata);
        else
            entry.Page->ReleaseItem();
    }
}

void TEditPlaylistItemPresenter::SavePages()
{
    for (TEditPlaylistItemPageEntry& entry : fPages)
        if (entry.Page->SupportsItem(fItem, fMetadata))
            entry.Page->SaveItem();
}

// The steps run from reversible to final: everything up to the save handler can still refuse with
// the item untouched. What the pages wrote stays in the clone after a refusal, so the user can go
// on editing and try again.
bool TEditPlaylistItemPresenter::Commit()
{
    if (!fItem || !fClonedItem)
        return false;
    SavePages();
    QStringList warnings;
    if (const Ref<IStrings> lines = fClonedItem->ConsistencyCheck())
        warnings = lines->ToStringArray();
    // Without an answer handler, warnings alone refuse the commit.
    if (!warnings.isEmpty() && !(fWarningAnswer && fWarningAnswer(warnings)))
        return false;
    if (fItem->GetHash() != fItemHash && !(fChangedAnswer && fChangedAnswer()))
        return false;
    // Starts as true, so that a dialog without a save handler may commit.
    bool allowed = true;
    if (fOnSave)
        fOnSave(allowed);
    if (!allowed)
        return false;
    // Assign fills the existing object instead of replacing it, so others holding a reference to
    // the item see the new values.
    fItem->Assign(Ref<ISerializable>(fClonedItem.get()));
    // Both are checked because the metadata clone may remain from an earlier item while the
    // current one has no metadata.
    if (fMetadata && fClonedMetadata)
        fMetadata->Assign(Ref<ISerializable>(fClonedMetadata.get()));
    // Without the new hash, a second commit from the same dialog would take its own first one for
    // a change made elsewhere.
    fItemHash = fItem->GetHash();
    if (fInstance)
        if (const Ref<IMessageDispatcher> dispatcher = fInstance->GetMessageDispatcher())
            dispatcher->BroadcastMessage(
                TBaseMessage::New(0, QStringLiteral("AFTEREDITPLAYLISTITEM"),
                    { QVariant::fromValue(Ref<IInterface>(fItem.get())) }));
    return true;
}

bool TEditPlaylistItemPresenter::Execute(const QString& iCommand)
{
    // Case and outer blanks do not matter: " extrapfl save " matches too. A known command returns
    // true even when it did nothing, for instance a save in a read-only dialog.
    const QString command = iCommand.trimmed().toUpper();
    if (command == QLatin1String("EXTRAPFL CLOSE")) {
        if (fOnRemoteClose)
            fOnRemoteClose(false);
        return true;
    }
    if (command == QLatin1String("EXTRAPFL SAVE")) {
        // The order of the conditions matters: a read-only dialog never reaches Commit, and a
        // refused commit leaves the dialog open.
        if (CanCommit() && Commit() && fOnRemoteClose)
            fOnRemoteClose(true);
        return true;
    }
    const TEditPlaylistItemExports exports = Exports();
    if (command == QLatin1String("EXTRAPFL SAVE TAG")) {
        if (exports.Tag)
            ExportTag();
        return true;
    }
    if (command == QLatin1String("EXTRAPFL SAVE QMD")) {
        if (exports.QMD)
            ExportQMD();
        return true;
    }
    if (command == QLatin1String("EXTRAPFL SAVE DATABASE")) {
        if (exports.Database)
            ExportDatabase();
        return true;
    }
    return false;
}

QString TEditPlaylistItemPresenter::SavedPageID() const
{
    const Ref<IConfiguration> config = fInstance ? fInstance->GetConfig() : Ref<IConfiguration>();
    return config ? config->ReadString(
               kItemDialogPreferences, kItemDialogSection, kItemDialogActivePage, QString())
                  : QString();
}

// Each mode's own search falls through to the first visible page when it finds nothing. If the
// saved page is at index 2 but hidden for this item, the result is the first visible index
// instead.
int TEditPlaylistItemPresenter::InitialPage() const
{
    const int count = static_cast<int>(fPages.size());
    if (fOpenMode == omDefault) {
        const QString saved = SavedPageID();
        for (int i = 0; i < count && !saved.isEmpty(); ++i)
            if (fPages[i].Visible && fPages[i].ClassID == saved)
                return i;
    } else if (fOpenMode == omPlayback) {
        for (int i = 0; i < count; ++i)
            if (fPages[i].Visible && fPages[i].Page->IsDefaultPlaybackPage())
                return i;
    }
    for (int i = 0; i < count; ++i)
        if (fPages[i].Visible)
            return i;
    // Reached only when no page is visible: index 0 if there are pages at all, otherwise -1.
    return count > 0 ? 0 : -1;
}

void TEditPlaylistItemPresenter::SetActivePage(int iIndex)
{
    const int count = static_cast<int>(fPages.size());
    fActivePage
        = iIndex >= 0 && iIndex < count && fPages[iIndex].Visible ? iIndex : (count > 0 ? 0 : -1);
}

void TEditPlaylistItemPresenter::SaveActivePage()
{
    // Dialogs opened in another mode choose their tab themselves, so they must not overwrite the
    // one remembered for omDefault.
    if (fOpenMode != omDefault || fActivePage < 0 || fActivePage >= static_cast<int>(fPages.size()))
        return;
    if (const Ref<IConfiguration> config
        = fInstance ? fInstance->GetConfig() : Ref<IConfiguration>())
        config->WriteString(kItemDialogPreferences, kItemDialogSection, kItemDialogActivePage,
            fPages[fActivePage].ClassID);
}

Ref<ISourceControl> TEditPlaylistItemPresenter::WantSourceControl()
{
    // An existing preview is reused, so its position and state survive repeated calls. With no
    // clone loaded the result is null, which callers check where that can happen.
    if (!fSourceControl && fClonedItem) {
        const Ref<IPlaybackAudioRouting> routing
            = fInstance ? fInstance->GetPlaybackRouting() : Ref<IPlaybackAudioRouting>();
        if (!routing)
            throw Exception(QStringLiteral("No playback routing"));
        const TPlaybackDeviceSet devices = routing->GetPlaybackDevices(kPreviewNode);
        // Kept only once it is set up: a control that fails here is released at once.
        Ref<ISourceControl> control = CreateExtPFLSourceControl(fInstance, fClonedItem, devices);
        TSourceControlOptions options = control->GetOptions();
        options.Include(scoAutoFadeOut);
        options.Include(scoAutoCueOut);
        control->SetOptions(options);
        fSourceControl = control;
        // From here on the preview's messages arrive in HandleMessage and lead to the playback
        // callback.
        Observe(fSourceControl, true);
    }
    // Done on every call, so a page added after the preview was made receives it as well.
    for (TEditPlaylistItemPageEntry& entry : fPages)
        entry.Page->SetSourceControl(fSourceControl);
    return fSourceControl;
}

void TEditPlaylistItemPresenter::ReleaseSourceControl()
{
    if (!fSourceControl)
        return;
    // The pages give up the control and the file before the presenter drops its own reference, so
    // that none of them keeps the old preview in use.
    Observe(fSourceControl, false);
    for (TEditPlaylistItemPageEntry& entry : fPages) {
        entry.Page->SetSourceControl(nullptr);
        entry.Page->ReleaseFile();
    }
    fSourceControl = nullptr;
}

void TEditPlaylistItemPresenter::PlaybackClick()
{
    // Fading counts as playing, so a click during a fade-out pauses instead of starting again.
    if (fSourceControl
        && (fSourceControl->GetState() == scsPlaying || fSourceControl->GetState() == scsFading))
        fSourceControl->Pause();
    else if (const Ref<ISourceControl> control = WantSourceControl())
        control->Play();
}

void TEditPlaylistItemPresenter::EndMonClick(double iSeconds)
{
    if (const Ref<ISourceControl> control = WantSourceControl())
        control->EndMon(iSeconds);
}

void TEditPlaylistItemPresenter::SeekTo(int iBarPosition)
{
    if (!fSourceControl || !fSourceControl->IsCueable())
        return;
    // The bar's last two steps, 1000 and 1001, both become 1000, the full duration. For 245.7
    // seconds, step 333 gives 81.8 and seeks to second 81.
    const int share = std::clamp(iBarPosition, 0, kPlaybackBarRange - 1);
    fSourceControl->SetPosition(std::trunc(fSourceControl->GetDuration() * share / 1000.0));
    // Moving the bar also starts a paused preview.
    fSourceControl->Play();
}

int TEditPlaylistItemPresenter::TimerBarPosition() const
{
    if (!fSourceControl || !fSourceControl->IsCueable())
        return -1;
    const double duration = fSourceControl->GetDuration();
    // Guards the division below.
    if (duration <= 0)
        return -1;
    // Rounding up moves the bar off 0 as soon as anything has played: 0.1 of 200 seconds is 0.5
    // and becomes 1, while 30 of 200 seconds gives 150. The clamp catches a position beyond the
    // duration.
    const double share = std::ceil(fSourceControl->GetPosition() / duration * 1000.0);
    return static_cast<int>(std::clamp(share, 0.0, double(kPlaybackBarRange)));
}

TEditPlaylistItemPlayback TEditPlaylistItemPresenter::Playback() const
{
    TEditPlaylistItemPlayback playback;
    // The panel and END MON depend on the item alone, so they can be offered before a preview
    // exists; the other two fields keep their false defaults until then.
    playback.PanelVisible = fItem && fItem->IsPlayable();
    playback.EndMonEnabled = fItem && fItem->IsCueable();
    if (fSourceControl) {
        const TSourceControlState state = fSourceControl->GetState();
        playback.Pausable = state == scsPlaying || state == scsFading;
        playback.BarEnabled = fSourceControl->IsCueable();
    }
    return playback;
}

QString TEditPlaylistItemPresenter::StartPlayback(bool iEndMon)
{
    if (fOpenMode != omPlayback || !fItem || !fItem->IsPlayable())
        return {};
    // A failure becomes text instead of passing on, so that the dialog can still open and show it.
    try {
        const Ref<ISourceControl> control = WantSourceControl();
        if (!control)
            return {};
        if (fItem->IsCueable() && iEndMon)
            control->EndMon(10);
        else
            control->Play();
    } catch (const std::exception& e) {
        return QString(_("Error starting playback: %1")).arg(QString::fromUtf8(e.what()));
    }
    return {};
}

Ref<IFilePlaylistItem> TEditPlaylistItemPresenter::ClonedFile() const
{
    return fClonedItem ? fClonedItem->AsFile() : Ref<IFilePlaylistItem>();
}

TEditPlaylistItemExports TEditPlaylistItemPresenter::Exports() const
{
    TEditPlaylistItemExports exports;
    if (!fItem)
        return exports;
    const Ref<IFilePlaylistItem> file = fItem->AsFile();
    exports.Tag = exports.QMD = file && !IsURL(file->GetFilename());
    exports.RereadTag = exports.RereadQMD = fItem->IsFile();
    // Rereading needs only a known database; writing also needs one that can update items.
    exports.Database = fDatabase && fDatabase->GetCapabilities().Contains(dcUpdateItem);
    exports.RereadDatabase = fDatabase != nullptr;
    return exports;
}

void TEditPlaylistItemPresenter::ExportTag()
{
    const Ref<IFilePlaylistItem> file = ClonedFile();
    if (!file || !fInstance)
        return;
    SavePages();
    // Only a playing preview is resumed after the export; a paused or fading one is just released.
    // State and position have to be read before the release, which discards them.
    const bool playing = fSourceControl && fSourceControl->GetState() == scsPlaying;
    const double position
        = playing && fSourceControl->IsCueable() ? fSourceControl->GetPosition() : 0;
    // The file is written while no preview holds it open.
    ReleaseSourceControl();
    const auto playOn = [&] {
        if (!playing)
            return;
        // The old preview is gone, so this builds a new one and hands it to the pages. One that
        // was at 42.5 seconds continues from 42.5; one that cannot be cued starts over.
        const Ref<ISourceControl> control = WantSourceControl();
        if (control->IsCueable())
            control->SetPosition(position);
        control->Play();
    };
    try {
        fInstance->GetFactory()->CreateMetadataHandler(fClonedItem)->WriteCustomTag();
    } catch (...) {
        // A failed write must not silence the preview either. The error then goes on to the
        // caller, and the exported callback is not run.
        playOn();
        throw;
    }
    playOn();
    if (fOnExported)
        fOnExported();
}

void TEditPlaylistItemPresenter::ExportQMD()
{
    const Ref<IFilePlaylistItem> file = ClonedFile();
    if (!file)
        return;
    SavePages();
    file->SaveQMD();
    if (fOnExported)
        fOnExported();
}

void TEditPlaylistItemPresenter::ExportDatabase()
{
    if (!fDatabase || !fClonedItem)
        return;
    SavePages();
    // The database receives the clone, so edits are stored there even if the dialog is cancelled
    // afterwards; the item itself changes only in Commit.
    fDatabase->SavePlaylistItem(fClonedItem);
    if (fOnExported)
        fOnExported();
}

// Reading from a file may overwrite the clone's database and ID, so both are noted before and put
// back after. The pages reload last, so that they show the final values.
void TEditPlaylistItemPresenter::KeepingDatabase(const std::function<void()>& iRead)
{
    const QString database = fClonedItem->GetDatabase();
    const QString databaseID = fClonedItem->GetDatabaseID();
    iRead();
    fClonedItem->SetDatabase(database);
    fClonedItem->SetDatabaseID(databaseID);
    ReloadPages();
}

void TEditPlaylistItemPresenter::RereadTag()
{
    if (!fClonedItem || !fClonedItem->IsFile() || !fInstance)
        return;
    KeepingDatabase([this] {
        const Ref<IMetadataHandler> handler
            = fInstance->GetFactory()->CreateMetadataHandler(fClonedItem);
        handler->ReadCustomTag();
        handler->ReadNativeTags();
    });
}

void TEditPlaylistItemPresenter::RereadQMD()
{
    const Ref<IFilePlaylistItem> file = ClonedFile();
    if (!file)
        return;
    KeepingDatabase([&] { file->LoadQMD(); });
}

void TEditPlaylistItemPresenter::RereadDatabase()
{
    if (!fDatabase || !fClonedItem)
        return;
    const Ref<IPlaylistItem> fresh = fDatabase->CreatePlaylistItem(fItem->GetDatabaseID());
    // The existing clone is filled rather than replaced, so its observation stays in place.
    fClonedItem->Assign(Ref<ISerializable>(fresh.get()));
    ReloadPages();
}

QString TEditPlaylistItemPresenter::Caption() const
{
    return fClonedItem ? GetItemTitleArtist(fClonedItem) : QString();
}

void TEditPlaylistItemPresenter::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    const QString type = iMessage->GetMessageType();
    if (type == QLatin1String("EXECUTE")) {
        if (iMessage->GetDataCount() > 0) {
            // A failing command is reported through the error callback instead of being thrown
            // into the queue that delivered the message.
            try {
                Execute(iMessage->GetData(0).toString());
            } catch (const std::exception& e) {
                if (fOnError)
                    fOnError(QString::fromUtf8(e.what()));
            }
        }
        return;
    }
    // Only changes of the clone count here; changes of the original item are noticed by the hash
    // check in Commit.
    if (type == QLatin1String("PLAYLISTITEM_CHANGE") && fClonedItem
        && iMessage->GetSender() == fClonedItem->GetObjectID()) {
        // A message without data gives 0 as its details.
        const auto details = static_cast<std::uint32_t>(
            iMessage->GetDataCount() > 0 ? iMessage->GetData(0).toLongLong() : 0);
        if (fOnCaptionChange)
            fOnCaptionChange();
        for (TEditPlaylistItemPageEntry& entry : fPages)
            if (entry.Page->HoldsItem())
                entry.Page->ItemChange(details);
        return;
    }
    // Any message type from the preview will do, since the handler reads the current state itself
    // through Playback.
    if (fSourceControl && iMessage->GetSender() == fSourceControl->GetObjectID()
        && fOnPlaybackChange)
        fOnPlaybackChange();
}
