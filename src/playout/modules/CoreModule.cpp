#include "playout/modules/CoreModule.h"

#include "playout/AudioCartwallItem.h"
#include "playout/CartwallPageControl.h"

#include "app/ComPortAction.h"
#include "app/DownloadFileAction.h"
#include "app/EmailSystemLogInterface.h"
#include "app/EventLogSystemLogInterface.h"
#include "app/ExecuteCommandAction.h"
#include "app/FileSystemLogInterface.h"
#include "app/LogInterfaceIntf.h"
#include "app/MixerAction.h"
#include "app/ModuleAttributes.h"
#include "app/SendEmailAction.h"
#include "app/actions/ActionListAction.h"
#include "app/actions/ActionsIntf.h"
#include "app/actions/DummyAction.h"
#include "app/actions/EmergencyActionListAction.h"
#include "playlist/ActionsCueDataItem.h"
#include "playlist/AdContainerPlaylistItem.h"
#include "playlist/AdRegionContainerPlaylistItem.h"
#include "playlist/AutoFileContainerPlaylistItem.h"
#include "playlist/AutoHookContainerMarkerPlaylistItem.h"
#include "playlist/AutoHookContainerPlaylistItem.h"
#include "playlist/BreakPlaylistItem.h"
#include "playlist/CartwallPagePlaylistItem.h"
#include "playlist/CommandPlaylistItem.h"
#include "playlist/ContainerPlaylistItem.h"
#include "playlist/DummyPlaylistItem.h"
#include "playlist/EmbeddedPlaylistPlaylistItem.h"
#include "playlist/ErrorPlaylistItem.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/FiniteLiveFeedPlaylistItem.h"
#include "playlist/HookContainerPlaylistItem.h"
#include "playlist/InfiniteLiveFeedPlaylistItem.h"
#include "playlist/InfiniteSilencePlaylistItem.h"
#include "playlist/InfiniteStreamPlaylistItem.h"
#include "playlist/MultiTrackContainerPlaylistItem.h"
#include "playlist/NewsContainerPlaylistItem.h"
#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/intf/PlaylistStorageIntf.h"
#include "playlist/RegionContainerPlaylistItem.h"
#include "playlist/SilencePlaylistItem.h"
#include "playlist/StreamPlaylistItem.h"
#include "playlist/TrackCueDataItem.h"
#include "playlist/storage/CSVPlaylistImporter.h"
#include "playlist/storage/CustomTextPlaylistExporter.h"
#include "playlist/storage/ExtHTMLPlaylistExporter.h"
#include "playlist/storage/HTMLPlaylistExporter.h"
#include "playlist/storage/M3UPlaylistExporter.h"
#include "playlist/storage/M3UPlaylistImporter.h"
#include "playlist/storage/QVDPlaylistImporter.h"
#include "playlist/storage/QVPEPlaylistExporter.h"
#include "playlist/storage/QVPEPlaylistImporter.h"
#include "playlist/storage/QVPJPlaylistExporter.h"
#include "playlist/storage/QVPJPlaylistImporter.h"
#include "playlist/storage/QVPPlaylistExporter.h"
#include "playlist/storage/QVPPlaylistImporter.h"
#include "playlist/storage/QVPXPlaylistImporter.h"
#include "playlist/storage/ZaraPlaylistImporter.h"
#include "playout/actions/AutomationActions.h"
#include "playout/actions/DatabaseActions.h"
#include "playout/actions/FileActions.h"
#include "playout/actions/PlaylistActions.h"
#include "playout/actions/URLActions.h"

#include "audio/intf/AudioRoutingIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/StandardAttribute.h"
#include "core/Translate.h"

namespace {

// The kinds users may add by hand (IAddablePlaylistItem) or from the database.
constexpr TGUID kAddablePlaylistItem = IAddablePlaylistItem::IID;
constexpr TGUID kDBAddablePlaylistItem = IDBAddablePlaylistItem::IID;

using P = ProvidesClassAttribute;

} // namespace

const TClassInfo& TCoreModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TCoreModule, TModule>("TCoreModule",
        Attributes(ClassIDAttribute("Core"), ClassDescriptionAttribute("Core Module"),
            P(ISystemLogInterface::IID, TFileSystemLogInterface::ClassInfo(), 0),
            P(ISystemLogInterface::IID, TEventLogSystemLogInterface::ClassInfo(), 0),
            P(ISystemLogInterface::IID, TEmailSystemLogInterface::ClassInfo(), 0),
            P(IPlaylistItem::IID, TFilePlaylistItem::ClassInfo(), 0),
            P(IPlaylistItem::IID, TDummyPlaylistItem::ClassInfo(), 0),
            P(IPlaylistItem::IID, TErrorPlaylistItem::ClassInfo(), 0),
            P(IPlaylistItem::IID, TBreakPlaylistItem::ClassInfo(), 0),
            P(IPlaylistItem::IID, TCommandPlaylistItem::ClassInfo(), 0),
            P(IPlaylistItem::IID, TContainerPlaylistItem::ClassInfo(), 0),
            P(IPlaylistItem::IID, TAdContainerPlaylistItem::ClassInfo(), 0),
            P(IPlaylistItem::IID, TAdRegionContainerPlaylistItem::ClassInfo(), 0),
            P(IPlaylistItem::IID, THookContainerPlaylistItem::ClassInfo(), 0),
            P(IPlaylistItem::IID, TAutoHookContainerPlaylistItem::ClassInfo(), 0),
            P(IPlaylistItem::IID, TAutoHookContainerMarkerPlaylistItem::ClassInfo(), 0),
            P(IPlaylistItem::IID, TSilencePlaylistItem::ClassInfo(), 0),
            P(IPlaylistItem::IID, TInfiniteSilencePlaylistItem::ClassInfo(), 0),
            P(IPlaylistItem::IID, TStreamPlaylistItem::ClassInfo(), 0),
            P(IPlaylistItem::IID, TInfiniteStreamPlaylistItem::ClassInfo(), 0),
            P(IPlaylistItem::IID, TFiniteLiveFeedPlaylistItem::ClassInfo(), 0),
            P(IPlaylistItem::IID, TInfiniteLiveFeedPlaylistItem::ClassInfo(), 0),
            P(IPlaylistItem::IID, TEmbeddedPlaylistPlaylistItem::ClassInfo(), 0),
            P(IPlaylistItem::IID, TMultiTrackContainerPlaylistItem::ClassInfo(), 0),
            P(IPlaylistItem::IID, TNewsContainerPlaylistItem::ClassInfo(), 0),
            P(IPlaylistItem::IID, TAutoFileContainerPlaylistItem::ClassInfo(), 0),
            P(IPlaylistItem::IID, TRegionContainerPlaylistItem::ClassInfo(), 0),
            P(IPlaylistItem::IID, TCartwallPagePlaylistItem::ClassInfo(), 0),
            P(kAddablePlaylistItem, TDummyPlaylistItem::ClassInfo(), 0),
            P(kAddablePlaylistItem, TStreamPlaylistItem::ClassInfo(), 0),
            P(kAddablePlaylistItem, TInfiniteStreamPlaylistItem::ClassInfo(), 0),
            P(kAddablePlaylistItem, TFiniteLiveFeedPlaylistItem::ClassInfo(), 0),
            P(kAddablePlaylistItem, TInfiniteLiveFeedPlaylistItem::ClassInfo(), 0),
            P(kAddablePlaylistItem, TBreakPlaylistItem::ClassInfo(), 0),
            P(kAddablePlaylistItem, TCommandPlaylistItem::ClassInfo(), 0),
            P(kAddablePlaylistItem, TSilencePlaylistItem::ClassInfo(), 0),
            P(kAddablePlaylistItem, TInfiniteSilencePlaylistItem::ClassInfo(), 0),
            P(kAddablePlaylistItem, TContainerPlaylistItem::ClassInfo(), 0),
            P(kAddablePlaylistItem, TEmbeddedPlaylistPlaylistItem::ClassInfo(), 0),
            P(kAddablePlaylistItem, TMultiTrackContainerPlaylistItem::ClassInfo(), 0),
            P(kAddablePlaylistItem, TNewsContainerPlaylistItem::ClassInfo(), 0),
            P(kAddablePlaylistItem, TAutoFileContainerPlaylistItem::ClassInfo(), 0),
            P(kAddablePlaylistItem, THookContainerPlaylistItem::ClassInfo(), 0),
            P(kAddablePlaylistItem, TAutoHookContainerPlaylistItem::ClassInfo(), 0),
            P(kAddablePlaylistItem, TAutoHookContainerMarkerPlaylistItem::ClassInfo(), 0),
            P(kAddablePlaylistItem, TRegionContainerPlaylistItem::ClassInfo(), 0),
            P(kAddablePlaylistItem, TCartwallPagePlaylistItem::ClassInfo(), 0),
            P(kDBAddablePlaylistItem, TDummyPlaylistItem::ClassInfo(), 0),
            P(kDBAddablePlaylistItem, TStreamPlaylistItem::ClassInfo(), 0),
            P(kDBAddablePlaylistItem, TInfiniteStreamPlaylistItem::ClassInfo(), 0),
            P(kDBAddablePlaylistItem, TFiniteLiveFeedPlaylistItem::ClassInfo(), 0),
            P(kDBAddablePlaylistItem, TInfiniteLiveFeedPlaylistItem::ClassInfo(), 0),
            P(kDBAddablePlaylistItem, TBreakPlaylistItem::ClassInfo(), 0),
            P(kDBAddablePlaylistItem, TCommandPlaylistItem::ClassInfo(), 0),
            P(kDBAddablePlaylistItem, TSilencePlaylistItem::ClassInfo(), 0),
            P(kDBAddablePlaylistItem, TInfiniteSilencePlaylistItem::ClassInfo(), 0),
            P(kDBAddablePlaylistItem, TContainerPlaylistItem::ClassInfo(), 0),
            P(kDBAddablePlaylistItem, TEmbeddedPlaylistPlaylistItem::ClassInfo(), 0),
            P(kDBAddablePlaylistItem, TMultiTrackContainerPlaylistItem::ClassInfo(), 0),
            P(kDBAddablePlaylistItem, TNewsContainerPlaylistItem::ClassInfo(), 0),
            P(kDBAddablePlaylistItem, TAutoFileContainerPlaylistItem::ClassInfo(), 0),
            P(kDBAddablePlaylistItem, THookContainerPlaylistItem::ClassInfo(), 0),
            P(kDBAddablePlaylistItem, TAutoHookContainerPlaylistItem::ClassInfo(), 0),
            P(kDBAddablePlaylistItem, TAutoHookContainerMarkerPlaylistItem::ClassInfo(), 0),
            P(kDBAddablePlaylistItem, TRegionContainerPlaylistItem::ClassInfo(), 0),
            P(kDBAddablePlaylistItem, TCartwallPagePlaylistItem::ClassInfo(), 0),
            P(IPlaylistImporter::IID, TQVPPlaylistImporter::ClassInfo(), 0),
            P(IPlaylistImporter::IID, TQVPJPlaylistImporter::ClassInfo(), 0),
            P(IPlaylistImporter::IID, TQVDPlaylistImporter::ClassInfo(), 0),
            P(IPlaylistImporter::IID, TQVPXPlaylistImporter::ClassInfo(), 0),
            P(IPlaylistImporter::IID, TQVPEPlaylistImporter::ClassInfo(), 0),
            P(IPlaylistImporter::IID, TM3UPlaylistImporter::ClassInfo(), 0),
            P(IPlaylistImporter::IID, TM3U8PlaylistImporter::ClassInfo(), 0),
            P(IPlaylistImporter::IID, TUrlEncodedM3UPlaylistImporter::ClassInfo(), 0),
            P(IPlaylistImporter::IID, TCSVPlaylistImporter::ClassInfo(), 0),
            P(IPlaylistImporter::IID, TZaraPlaylistImporter::ClassInfo(), 0),
            P(IPlaylistExporter::IID, TQVPPlaylistExporter::ClassInfo(), 0),
            P(IPlaylistExporter::IID, TQVPJPlaylistExporter::ClassInfo(), 0),
            P(IPlaylistExporter::IID, TQVPEPlaylistExporter::ClassInfo(), 0),
            P(IPlaylistExporter::IID, TM3UPlaylistExporter::ClassInfo(), 0),
            P(IPlaylistExporter::IID, TExtM3UPlaylistExporter::ClassInfo(), 0),
            P(IPlaylistExporter::IID, TM3U8PlaylistExporter::ClassInfo(), 0),
            P(IPlaylistExporter::IID, THTMLPlaylistExporter::ClassInfo(), 0),
            P(IPlaylistExporter::IID, TExtHTMLPlaylistExporter::ClassInfo(), 0),
            P(IPlaylistExporter::IID, TCustomTextPlaylistExporter::ClassInfo(), 0),
            P(IAction::IID, TComPortAction::ClassInfo(), 0),
            P(IAction::IID, TExecuteCommandAction::ClassInfo(), 0),
            P(IAction::IID, TActionListAction::ClassInfo(), 0),
            P(IAction::IID, TEmergencyActionListAction::ClassInfo(), 0),
            P(IAction::IID, TDummyAction::ClassInfo(), 0),
            P(IAction::IID, TPlayFileAction::ClassInfo(), 0),
            P(IAction::IID, TInsertFileAction::ClassInfo(), 0),
            P(IAction::IID, TLoadPlaylistAction::ClassInfo(), 0),
            P(IAction::IID, TLoadAndPlayPlaylistAction::ClassInfo(), 0),
            P(IAction::IID, TInsertPlaylistAction::ClassInfo(), 0),
            P(IAction::IID, TInsertAndPlayPlaylistAction::ClassInfo(), 0),
            P(IAction::IID, TAppendPlaylistAction::ClassInfo(), 0),
            P(IAction::IID, TShufflePlaylistAction::ClassInfo(), 0),
            P(IAction::IID, TAutomationOnAction::ClassInfo(), 0),
            P(IAction::IID, TAutomationOffAction::ClassInfo(), 0),
            P(IAction::IID, TAutomationPlayAction::ClassInfo(), 0),
            P(IAction::IID, TAutomationNextAction::ClassInfo(), 0),
            P(IAction::IID, TAutomationStopAction::ClassInfo(), 0),
            P(IAction::IID, TPlayNetworkFileAction::ClassInfo(), 0),
            P(IAction::IID, TInsertNetworkFileAction::ClassInfo(), 0),
            P(IAction::IID, TPlayStreamAction::ClassInfo(), 0),
            P(IAction::IID, TInsertStreamAction::ClassInfo(), 0),
            P(IAction::IID, TDatabaseLoadPlaylistAction::ClassInfo(), 0),
            P(IAction::IID, TDatabaseLoadAndPlayPlaylistAction::ClassInfo(), 0),
            P(IAction::IID, TDatabaseInsertPlaylistAction::ClassInfo(), 0),
            P(IAction::IID, TDatabaseInsertAndPlayPlaylistAction::ClassInfo(), 0),
            P(IAction::IID, TDatabaseAppendPlaylistAction::ClassInfo(), 0),
            P(IAction::IID, TDownloadFileAction::ClassInfo(), 0),
            P(IAction::IID, TSendEmailAction::ClassInfo(), 0),
            P(IAction::IID, TMuteMixerAction::ClassInfo(), 0),
            P(IAction::IID, TUnmuteMixerAction::ClassInfo(), 0),
            P(ICueDataItem::IID, TTrackCueDataItem::ClassInfo(), 0),
            P(ICueDataItem::IID, TActionsCueDataItem::ClassInfo(), 0),
            P(IAddableCueDataItem::IID, TTrackCueDataItem::ClassInfo(), 0),
            P(IAddableCueDataItem::IID, TActionsCueDataItem::ClassInfo(), 0),
            P(IStandardAttribute::IID, TStandardAttribute::ClassInfo(), 0),
            P(ICartwallPageControl::IID, TCartwallPageControl::ClassInfo(), 0),
            P(ICartwallItem::IID, TAudioCartwallItem::ClassInfo(), 0)));
    return sInfo;
}

TCoreModule::TCoreModule(const Ref<IInstanceData>& iInstance)
    : TModule(iInstance)
{
}

void TCoreModule::Initialize()
{
    TModule::Initialize();
    Ref<IRecordAudioRouting> routing = fInstance ? fInstance->GetRecordRouting() : nullptr;
    if (!routing)
        return;
    for (int i = 1; i <= LIVEFEED_MAX_INPUT; ++i)
        routing->AddNode(QStringLiteral("LiveFeed_Input%1").arg(i), QString(),
            QStringLiteral("NOAUDIO"),
            _("Live Feed") + QLatin1Char('\\') + _("Live Feed Input %1").arg(i), 10, {});
}
