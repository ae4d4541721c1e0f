#pragma once

// A small instance for the item-log outputs: a fixed, settable time, a configuration
// folder of the test's own, a memory system log, the global options, a module list that
// may hold a playout module whose first playback control offers a list of next items,
// and a dispatcher that keeps delayed messages until the test hands them on.

#include "encoder/BaseLogInterface.h"

#include "app/Module.h"
#include "app/ModuleList.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/Playlist.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "playout/CartwallIntf.h"
#include "playout/PlayerControlIntf.h"
#include "playout/PlaylistContentIntf.h"
#include "playout/PlayoutIntf.h"
#include "playout/SourceControlIntf.h"

#include "core/ConfigStringList.h"
#include "core/InterfacedObject.h"
#include "core/MessageDispatcher.h"
#include "audio/intf/PlaybackDeviceSet.h"
#include "core/UpdateObject.h"

#include "support/FactoryStub.h"
#include "support/PlaybackControlStub.h"
#include "support/PlayoutModuleStandIn.h"
#include "support/InstanceStub.h"
#include "support/MemorySystemLog.h"
#include "support/TestSupport.h"

#include <atomic>
#include <mutex>
#include <vector>

// Delayed messages wait here; Release hands them to their queues at once.
class TRecordingDispatcher : public TMessageDispatcher {
public:
    struct TDelayed {
        TMessageHandle Handle;
        std::int32_t Delay;
        Ref<IBaseMessage> Message;
    };
    void PostMessageDelayed(
        TMessageHandle iHandle, std::int32_t iDelay, const Ref<IBaseMessage>& iMessage) override
    {
        std::lock_guard guard(fLock);
        fDelayed.push_back({ iHandle, iDelay, iMessage });
    }
    std::vector<TDelayed> Delayed()
    {
        std::lock_guard guard(fLock);
        return fDelayed;
    }
    void Release()
    {
        std::vector<TDelayed> delayed;
        {
            std::lock_guard guard(fLock);
            delayed.swap(fDelayed);
        }
        for (const TDelayed& d : delayed)
            PostMessage(d.Handle, d.Message);
    }

private:
    std::mutex fLock;
    std::vector<TDelayed> fDelayed;
};

// A playback control that only knows its list of next items.
class TNextItemsControl : public TPlaybackControlStub {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TNextItemsControl, TPlaylist>("TNextItemsControl", Attributes());
        return sInfo;
    }
    TNextItemsControl(const Ref<IInstanceData>& iInstance, Ref<IPlaylist> iNext)
        : TPlaybackControlStub(iInstance, 0, std::move(iNext))
    {
    }
};

// An engine of one playback control.
class TOneControlEngine : public TUpdateObject, public virtual IPlayoutEngine {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TOneControlEngine, TUpdateObject>("TOneControlEngine", Attributes());
        return sInfo;
    }
    TOneControlEngine(const Ref<IInstanceData>& iInstance, Ref<IPlaybackControl> iControl)
        : TUpdateObject(iInstance)
        , fControl(std::move(iControl))
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IPlayoutEngine>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TUpdateObject::QueryInterface(iIID, oObject);
    }
    Ref<IEventList> GetEventList() override { return {}; }
    void SaveEventList() override { }
    std::int32_t GetPlaybackControlCount() override { return 1; }
    Ref<IPlaybackControl> GetPlaybackControl(std::int32_t) override { return fControl; }
    Ref<ICartwallControl> GetCartwallControl() override { return {}; }
    std::vector<Ref<IPlayerControl>> GetActivePlayers() override { return {}; }

private:
    Ref<IPlaybackControl> fControl;
};

class TLogTestInstance : public TInstanceStub<TRecordingDispatcher> {
public:
    TLogTestInstance()
    {
        UseSystemLog(&fLog);
        UseFactory(&fFactory);
    }
    ~TLogTestInstance() override { fModules = nullptr; }

    TDateTime FakeNow() override { return fNow; }
    QString GetConfigFolder() override { return fConfigFolder; }
    QString GetRootFolder() override { return fConfigFolder; }
    TGlobalOptions GetOptions() override { return fOptions; }
    Ref<IModuleList> GetModules() override { return fModules; }

    TMemorySystemLog fLog;
    TFactoryStub fFactory;
    std::atomic<TDateTime> fNow { EncodeDateTime(2024, 3, 9, 23, 59, 58) };
    QString fConfigFolder;
    TGlobalOptions fOptions;
    Ref<IModuleList> fModules { new TModuleList };
};

// Test-side helpers over an instance.
namespace logtest {

inline Ref<IPlaylistItem> MakeItem(const Ref<IInstanceData>& iInstance, const QString& iArtist,
    const QString& iTitle, TPlaylistItemType iType = pitMusic)
{
    Ref<IPlaylistItem> item(NewObject<TFilePlaylistItem>(iInstance));
    item->SetArtist(iArtist);
    item->SetTitle(iTitle);
    item->SetItemType(iType);
    return item;
}

inline TLoggingEvent MakeEvent(const Ref<IPlaylistItem>& iItem, TDateTime iTime,
    TLoggingScopeOption iScope = lsoOnStart, double iDuration = 0, std::uint8_t iRegion = 0,
    bool iOnAir = true, const QString& iUniqueID = QStringLiteral("{TICKET}"))
{
    TLoggingEvent e;
    e.Timestamp = iTime;
    e.Scope = iScope;
    e.Item = iItem;
    e.Region = iRegion;
    e.OnAir = iOnAir;
    e.UniqueID = iUniqueID;
    e.Duration = iDuration;
    return e;
}

// An output of class T made active, with the settings "key=value" given.
template <class T>
Ref<ILogInterface> MakeOutput(const Ref<IInstanceData>& iInstance, const QStringList& iSettings)
{
    Ref<ILogInterface> output(NewObject<T>(iInstance));
    Ref<IConfigValues> config(CreateConfigValues());
    for (const QString& line : iSettings)
        config->Add(line);
    output->SetConfig(config);
    output->SetActive(true);
    return output;
}

} // namespace logtest
