#include "gui/editors/EditPlaylistItemPresenter.h"

#include "app/RemoteControllerIntf.h"
#include "playlist/ItemRoutines.h"
#include "playlist/PlaylistIntf.h"

#include "core/BaseMessage.h"
#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/StringsIntf.h"
#include "core/VCLMessageQueue.h"

namespace {

const QString kItemDialogPreferences = QStringLiteral("preferences");
const QString kItemDialogSection = QStringLiteral("EditPlaylistItemDialog");
const QString kItemDialogActivePage = QStringLiteral("ActivePage");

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
    }
}
