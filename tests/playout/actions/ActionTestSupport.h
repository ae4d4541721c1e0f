/*
 * Each object is held twice: by its concrete type, so that a test can set its state and read its
 * records, and by interface, where an action finds it. A control is reached through the module
 * list, the playout module and the engine; an hour of programme through the database list. The
 * instance registers the classes and wires all this up in its constructor, so it has to exist
 * before an action is created by class ID. Records only grow: a test that runs several actions on
 * one instance clears them or counts the earlier entries in.
 */
#pragma once

// What the tests of the actions on playlists on air share: an instance with the real class
// factory (playlist items, importers, action classes), a settable time, a memory system
// log, a database list and a module list whose playout module hands out playback
// controls that record what the actions ask of them; and a music database that hands out
// one item per hour.

#include "app/DatabaseList.h"
#include "app/EventListIntf.h"
#include "app/Factory.h"
#include "app/FactoryCreators.h"
#include "app/Module.h"
#include "app/ModuleList.h"
#include "app/actions/ActionClasses.h"
#include "core/InstanceDataIntf.h"
#include "playlist/DummyPlaylistItem.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/storage/PlaylistStorageClasses.h"
#include "playout/actions/PlayoutActionClasses.h"
#include "playout/actions/PlayoutActionsIntf.h"

#include "core/ConfigObject.h"
#include "core/StandardAttributeIntf.h"
#include "core/UpdateObject.h"

#include "support/InstanceStub.h"
#include "support/MemorySystemLog.h"
#include "support/PlaybackControlStub.h"
#include "support/PlayoutModuleStandIn.h"
#include "support/TestSupport.h"

#include <atomic>
#include <functional>
#include <set>
#include <vector>

namespace actiontest {

// A playback control that records the automation commands, with the playing state, the
// next index and the items loaded in players a test sets.
class TRecordingControl : public TPlaybackControlStub {
public:
    // The static inside the function is built on the first call, and later calls return the same
    // object. The second type argument is TPlaylist, although the direct C++ base is the playback
    // stub.
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TRecordingControl, TPlaylist>("TRecordingControl", Attributes());
        return sInfo;
    }
    using TPlaybackControlStub::TPlaybackControlStub;

    bool IsPlaying() override { return Playing; }
    std::int32_t GetNextIndex() override { return NextIndex; }
    // Items are matched by address, not by title, so Loaded must hold the pointers that GetItem
    // returns for this playlist. Every loaded item reports player 0, and -1 means in no player.
    std::int32_t GetPlayerOfItem(const Ref<IPlaylistItem>& iItem) override
    {
        return Loaded.count(iItem.get()) ? 0 : -1;
    }
    // The automation commands only append a word. They leave Playing and NextIndex as they are, so
    // a test that needs another state afterwards has to set it.
    void AutomationPlay() override { Commands.push_back("Play"); }
    void AutomationNext() override { Commands.push_back("Next"); }
    void AutomationStop() override { Commands.push_back("Stop"); }

    bool Playing = false;
    std::int32_t NextIndex = 0;
    // Plain pointers that keep nothing alive. Clear the set when its items leave the playlist,
    // since a later item could get the same address and count as loaded.
    std::set<IPlaylistItem*> Loaded;
    std::vector<std::string> Commands;
};

// A playout engine that only serves the controls put into Controls. The event list and the
// cartwall control come back as null references and the list of active players is empty.
class TControlsEngine : public TUpdateObject, public virtual IPlayoutEngine {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TControlsEngine, TUpdateObject>("TControlsEngine", Attributes());
        return sInfo;
    }
    using TUpdateObject::TUpdateObject;
    // The interface added by this class is tried first, and any other ID goes on to the base
    // class.
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IPlayoutEngine>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TUpdateObject::QueryInterface(iIID, oObject);
    }
    Ref<IEventList> GetEventList() override { return {}; }
    void SaveEventList() override { }
    std::int32_t GetPlaybackControlCount() override
    {
        return static_cast<std::int32_t>(Controls.size());
    }
    // Valid indexes run from 0 to the count less one. With the two controls of the instance below,
    // 0 and 1 are accepted, while -1 and 2 throw.
    Ref<IPlaybackControl> GetPlaybackControl(std::int32_t iIndex) override
    {
        if (iIndex < 0 || iIndex >= GetPlaybackControlCount())
            throw Exception(QStringLiteral("Range check error"));
        return Controls[iIndex];
    }
    Ref<ICartwallControl> GetCartwallControl() override { return {}; }
    std::vector<Ref<IPlayerControl>> GetActivePlayers() override { return {}; }

    std::vector<Ref<IPlaybackControl>> Controls;
};

// The advertising update: reports the counts and messages a test sets.
class TAdvertisingStandIn : public TModule, public virtual IAdvertisingModule {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TAdvertisingStandIn, TModule>("TAdvertisingStandIn", Attributes());
        return sInfo;
    }
    using TModule::TModule;
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IAdvertisingModule>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TModule::QueryInterface(iIID, oObject);
    }
    // The playlist is neither read nor changed, even when Changed is above zero. The three outputs
    // are overwritten, not added to.
    void UpdatePlaylistAdvertising(const Ref<IPlaylist>&, std::int32_t& oInspected,
        std::int32_t& oChanged, QStringList& oMessages) override
    {
        oInspected = Inspected;
        oChanged = Changed;
        oMessages = Messages;
    }

    std::int32_t Inspected = 0;
    std::int32_t Changed = 0;
    QStringList Messages;
};

// A music database: the hour that begins at a slot is one dummy item of ItemSeconds,
// titled "hh:mm" after the slot (more items of the same length with Items).
class TScheduleDatabase : public TConfigObject,
                          public virtual IDatabase,
                          public virtual IDatabasePlaylistSource {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TScheduleDatabase, TConfigObject>("TScheduleDatabase");
        return sInfo;
    }
    TScheduleDatabase(const Ref<IInstanceData>& iInstance, QString iID)
        : TConfigObject(iInstance)
        , fID(std::move(iID))
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IDatabasePlaylistSource, IDatabase>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TConfigObject::QueryInterface(iIID, oObject);
    }
    void SetActiveSync() override { }
    QString GetUniqueID() override { return fID; }
    Ref<IPlaylistItem> CreatePlaylistItem(const QString&) override { return {}; }
    TDatabaseCapabilities GetCapabilities() override { return {}; }
    void SavePlaylistItem(const Ref<IPlaylistItem>&) override { }
    Ref<IPlaylistItem> ReverseLookup(const QString&) override { return {}; }
    Ref<IStandardAttributeList> GetStandardAttributes() override { return {}; }
    // The request is recorded before the hour is built. The sub-playlist is only noted and has no
    // effect on the content. A slot of 10:00 gives one item "10:00"; with Items at 4 the titles
    // run from "10:00/0" to "10:00/3", and with 0 the hour is empty.
    Ref<IPlaylist> GetPlaylist(TDateTime iSlot, std::int32_t iSubPlaylist) override
    {
        Slots.push_back(iSlot);
        SubPlaylists.push_back(iSubPlaylist);
        const Ref<IFactory> factory = fInstance->GetFactory();
        Ref<IPlaylist> hour = factory->CreatePlaylist();
        const QString slot = DateTimeToQDateTime(iSlot).toString(QStringLiteral("hh:mm"));
        for (int i = 0; i < Items; ++i) {
            Ref<IPlaylistItem> item = factory->CreateDummyPlaylistItem();
            item->SetTitle(Items == 1 ? slot : slot + u'/' + QString::number(i));
            // With no lengths set each item lasts 60 seconds. Otherwise ItemSeconds is indexed by
            // item without a range check, so it needs at least as many entries as Items.
            item->SetDuration(ItemSeconds.empty() ? 60 : ItemSeconds[i]);
            hour->Add(Ref<IInterface>(item));
        }
        // Shape runs last, so it sees the filled hour and can put items before or after the
        // dummies.
        if (Shape)
            Shape(hour);
        return hour;
    }

    int Items = 1;
    std::vector<double> ItemSeconds;
    // Changes each hour before it is handed out.
    std::function<void(const Ref<IPlaylist>&)> Shape;
    // Slots and SubPlaylists get one entry per call, so equal positions belong to the same
    // request. They are not cleared between actions.
    std::vector<TDateTime> Slots;
    std::vector<std::int32_t> SubPlaylists;

private:
    QString fID;
};

// The complete environment for one test: two playback controls, numbered 0 and 1, and one database
// with the ID "DB1".
class TActionTestInstance : public TInstanceStub<> {
public:
    TActionTestInstance()
        : fFactory(Instance(), PlaylistFactoryCreators())
    {
        // The log and the factory are members whose addresses are handed over, so they stay owned
        // by this object. Both are set before the registrations and before the first NewObject
        // call.
        UseSystemLog(&fLog);
        UseFactory(&fFactory);
        Ref<IFactory> factory(&fFactory);
        RegisterPlaylistItemClasses(factory);
        RegisterPlaylistStorageClasses(fFactory);
        RegisterActionClasses(fFactory);
        RegisterPlayoutActionClasses(fFactory);
        const Ref<IInstanceData>& self = Instance();
        fEngine = Ref<TControlsEngine>(NewObject<TControlsEngine>(self));
        // The same control goes into both lists, so what a test sets through fControls is what a
        // caller gets from the engine under the same index.
        for (std::int32_t i = 0; i < 2; ++i) {
            Ref<TRecordingControl> control(NewObject<TRecordingControl>(self, i));
            fControls.push_back(control);
            fEngine->Controls.push_back(Ref<IPlaybackControl>(control));
        }
        fModules->Add(
            Ref<IModule>(NewObject<TPlayoutModuleStandIn>(self, Ref<IPlayoutEngine>(fEngine))));
        fDatabases = Ref<IDatabaseList>(NewObject<TDatabaseList>(self, false));
        fDatabase
            = Ref<TScheduleDatabase>(NewObject<TScheduleDatabase>(self, QStringLiteral("DB1")));
        fDatabases->Add(Ref<IInterface>(static_cast<IDatabase*>(fDatabase.get())));
    }
    // The references are dropped here because members are destroyed only after this body has run.
    // That way the lists, the engine and the controls are let go before ReleaseInstance is called
    // on the factory.
    ~TActionTestInstance() override
    {
        fDatabases = nullptr;
        fDatabase = nullptr;
        fModules = nullptr;
        fEngine = nullptr;
        fControls.clear();
        fFactory.ReleaseInstance();
    }

    TDateTime FakeNow() override { return fNow; }
    QString GetConfigFolder() override { return fDir.Path(); }
    Ref<IModuleList> GetModules() override { return fModules; }
    Ref<IDatabaseList> GetDatabases() override { return fDatabases; }

    testsupport::TempDir fDir;
    TMemorySystemLog fLog;
    TFactory fFactory;
    // The clock stands still until a test assigns a new time. At 10:20 the current hour is the one
    // that began at 10:00. Being atomic, it can be read on another thread while a test sets it.
    std::atomic<TDateTime> fNow { EncodeDateTime(2024, 5, 14, 10, 20) };
    Ref<TModuleList> fModules { new TModuleList };
    Ref<TControlsEngine> fEngine;
    std::vector<Ref<TRecordingControl>> fControls;
    Ref<IDatabaseList> fDatabases;
    Ref<TScheduleDatabase> fDatabase;
};

} // namespace actiontest
