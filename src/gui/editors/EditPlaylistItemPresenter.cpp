#include "gui/editors/EditPlaylistItemPresenter.h"

#include "playout/SourceControlIntf.h"

#include "app/RemoteControllerIntf.h"
#include "audio/AudioRoutingIntf.h"
#include "audio/PlaybackDeviceSet.h"
#include "playlist/ItemRoutines.h"
#include "playlist/PlaylistIntf.h"

#include "core/BaseMessage.h"
#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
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

} // namespace

TEditPlaylistItemPresenter::TEditPlaylistItemPresenter(const Ref<IInstanceData>& iInstance,
    TEditPlaylistItemOpenMode iOpenMode, bool iReadOnly, bool iAllowPrevNext)
    : fInstance(iInstance)
    , fOpenMode(iOpenMode)
    , fReadOnly(iReadOnly)
    , fAllowPrevNext(iAllowPrevNext)
{
    if (fInstance && fInstance->GetMessageDispatcher()) {
        fQueue = std::make_unique<TVCLMessageQueue>(
            fInstance, QStringLiteral("TEditPlaylistItemForm"), false);
        fQueue->SetOnMessage(
            [this](const Ref<IBaseMessage>& iMessage) { HandleMessage(iMessage); });
    }
    if (fInstance)
        fRemoteController = Ref<IInterface>(fInstance->GetRemoteController().get());
    Observe(fRemoteController, true);
}

TEditPlaylistItemPresenter::~TEditPlaylistItemPresenter()
{
    ReleaseSourceControl();
    for (TEditPlaylistItemPageEntry& entry : fPages)
        entry.Page->ReleaseItem();
    Observe(fRemoteController, false);
    Observe(fClonedItem, false);
    Observe(fClonedMetadata, false);
}

void TEditPlaylistItemPresenter::Observe(const Ref<IInterface>& iObject, bool iOn)
{
    if (!fQueue || !iObject)
        return;
    const Ref<IObservable> observable = Supports<IObservable>(iObject);
    if (!observable)
        return;
    if (iOn)
        fQueue->BeginObserve(observable);
    else
        fQueue->EndObserve(observable);
}

int TEditPlaylistItemPresenter::AddPage(const TEditPlaylistItemPageEntry& iEntry)
{
    auto place = fPages.begin();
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
    ReleaseSourceControl();
    Observe(fClonedItem, false);
    fClonedItem = nullptr;
    fItem = iItem;
    fMetadata = iMetadata;
    if (fItem) {
        fClonedItem = Supports<IPlaylistItem>(fItem->Clone());
        Observe(fClonedItem, true);
    }
    if (fMetadata) {
        Observe(fClonedMetadata, false);
        fClonedMetadata = Supports<IPlaylistItemMetadata>(fMetadata->Clone());
        Observe(fClonedMetadata, true);
    }
    ReloadPages();
    SetActivePage(fActivePage);
}

void TEditPlaylistItemPresenter::ReloadPages()
{
    for (TEditPlaylistItemPageEntry& entry : fPages) {
        entry.Visible = fItem && entry.Page->SupportsItem(fItem, fMetadata);
        if (entry.Visible)
            entry.Page->LoadItem(fClonedItem, fClonedMetadata, fItem, fMetadata);
        else
            entry.Page->ReleaseItem();
    }
}

bool TEditPlaylistItemPresenter::Commit()
{
    if (!fItem || !fClonedItem)
        return false;
    for (TEditPlaylistItemPageEntry& entry : fPages)
        if (entry.Page->SupportsItem(fItem, fMetadata))
            entry.Page->SaveItem();
    QStringList warnings;
    if (const Ref<IStrings> lines = fClonedItem->ConsistencyCheck())
        warnings = lines->ToStringArray();
    if (!warnings.isEmpty() && !(fWarningAnswer && fWarningAnswer(warnings)))
        return false;
    fItem->Assign(Ref<ISerializable>(fClonedItem.get()));
    if (fMetadata && fClonedMetadata)
        fMetadata->Assign(Ref<ISerializable>(fClonedMetadata.get()));
    bool result = true;
    if (fOnSave)
        fOnSave(result);
    if (fInstance)
        if (const Ref<IMessageDispatcher> dispatcher = fInstance->GetMessageDispatcher())
            dispatcher->BroadcastMessage(
                TBaseMessage::New(0, QStringLiteral("AFTEREDITPLAYLISTITEM"),
                    { QVariant::fromValue(Ref<IInterface>(fItem.get())) }));
    return result;
}

bool TEditPlaylistItemPresenter::Execute(const QString& iCommand)
{
    const QString command = iCommand.trimmed().toUpper();
    if (command == QLatin1String("EXTRAPFL CLOSE")) {
        if (fOnRemoteClose)
            fOnRemoteClose(false);
        return true;
    }
    if (command == QLatin1String("EXTRAPFL SAVE")) {
        if (CanCommit() && Commit() && fOnRemoteClose)
            fOnRemoteClose(true);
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
    if (fOpenMode != omDefault || fActivePage < 0 || fActivePage >= static_cast<int>(fPages.size()))
        return;
    if (const Ref<IConfiguration> config
        = fInstance ? fInstance->GetConfig() : Ref<IConfiguration>())
        config->WriteString(kItemDialogPreferences, kItemDialogSection, kItemDialogActivePage,
            fPages[fActivePage].ClassID);
}

Ref<ISourceControl> TEditPlaylistItemPresenter::WantSourceControl()
{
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
        Observe(fSourceControl, true);
    }
    for (TEditPlaylistItemPageEntry& entry : fPages)
        entry.Page->SetSourceControl(fSourceControl);
    return fSourceControl;
}

void TEditPlaylistItemPresenter::ReleaseSourceControl()
{
    if (!fSourceControl)
        return;
    Observe(fSourceControl, false);
    for (TEditPlaylistItemPageEntry& entry : fPages) {
        entry.Page->SetSourceControl(nullptr);
        entry.Page->ReleaseFile();
    }
    fSourceControl = nullptr;
}

void TEditPlaylistItemPresenter::PlaybackClick()
{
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
    const int share = std::clamp(iBarPosition, 0, kPlaybackBarRange - 1);
    fSourceControl->SetPosition(std::trunc(fSourceControl->GetDuration() * share / 1000.0));
    fSourceControl->Play();
}

int TEditPlaylistItemPresenter::TimerBarPosition() const
{
    if (!fSourceControl || !fSourceControl->IsCueable())
        return -1;
    const double duration = fSourceControl->GetDuration();
    if (duration <= 0)
        return -1;
    const double share = std::ceil(fSourceControl->GetPosition() / duration * 1000.0);
    return static_cast<int>(std::clamp(share, 0.0, double(kPlaybackBarRange)));
}

TEditPlaylistItemPlayback TEditPlaylistItemPresenter::Playback() const
{
    TEditPlaylistItemPlayback playback;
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

QString TEditPlaylistItemPresenter::Caption() const
{
    return fClonedItem ? GetItemTitleArtist(fClonedItem) : QString();
}

void TEditPlaylistItemPresenter::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    const QString type = iMessage->GetMessageType();
    if (type == QLatin1String("EXECUTE")) {
        if (iMessage->GetDataCount() > 0)
            Execute(iMessage->GetData(0).toString());
        return;
    }
    if (type == QLatin1String("PLAYLISTITEM_CHANGE") && fClonedItem
        && iMessage->GetSender() == fClonedItem->GetObjectID()) {
        const auto details = static_cast<std::uint32_t>(
            iMessage->GetDataCount() > 0 ? iMessage->GetData(0).toLongLong() : 0);
        if (fOnCaptionChange)
            fOnCaptionChange();
        for (TEditPlaylistItemPageEntry& entry : fPages)
            if (entry.Page->HoldsItem())
                entry.Page->ItemChange(details);
        return;
    }
    if (fSourceControl && iMessage->GetSender() == fSourceControl->GetObjectID()
        && fOnPlaybackChange)
        fOnPlaybackChange();
}
