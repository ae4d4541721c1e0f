#pragma once

// The one seam through which the central instance creates the services that other units
// build (system log, item logger, remote controller, database list, file manager, serial
// ports, recycle bin, standard attributes, audio device lists and routings, the local
// user database) and through which it drives their life-cycle steps (loading the
// configured lists, switching them off, running standard action lists). Each unit
// installs its creator as it is built; tests install their own. A creator that is not set
// leaves its service null, a hook that is not set does nothing.
//
// The creators run on the main thread during the instance's creation, each with the
// instance; the hooks run where the instance's life cycle calls them (Initialize and
// Finalize on the main thread; RunStandardActionList on whichever thread changed the
// state, under the instance's lock, so it must only start the list, never wait for it).

#include "core/FileRoutines.h"
#include "core/InstanceServicesIntf.h"
#include "core/Interface.h"
#include "core/SystemLogIntf.h"

#include <functional>

class IInstanceData;
class IRecycleBinPlaylist;

struct TInstanceServices {
    template <class T> using TCreator = std::function<Ref<T>(const Ref<IInstanceData>& iInstance)>;
    using THook = std::function<void(const Ref<IInstanceData>& iInstance)>;

    // iPersistent: entries reach the daily files and the outputs (the playout run mode).
    std::function<Ref<ISystemLog>(const Ref<IInstanceData>& iInstance, bool iPersistent)> SystemLog;
    TCreator<ISerialPortManager> SerialPortManager;
    TCreator<ILogger> Logger;
    TCreator<IRemoteController> RemoteController;
    TCreator<IDatabaseList> Databases;
    TCreator<IFileManager> FileManager;
    TCreator<IRecycleBinPlaylist> RecycleBin;
    TCreator<IStandardAttributeList> StandardAttributes;
    TCreator<IPlaybackDeviceList> PlaybackDevices;
    TCreator<IRecordDeviceList> RecordDevices;
    TCreator<IPlaybackAudioRouting> PlaybackRouting;
    TCreator<IRecordAudioRouting> RecordRouting;
    // A new connection to the local user and token database "auth.db".
    std::function<std::shared_ptr<ISQLConnection>(const Ref<IInstanceData>& iInstance)>
        AuthDatabaseConnection;

    // After the routings exist: their default nodes and the assignments of
    // "devices"/"Playback" and "devices"/"Recording".
    THook SetUpRoutings;
    // Initialize, under the instance's lock: the system log's and the item logger's output
    // lists, the remote controller and the database list from their configured sections.
    THook LoadConfiguredLists;
    // Initialize: the standard attributes from "StandardAttributes.xml" or the legacy
    // "gui"/"Attributes" entries.
    THook LoadStandardAttributes;
    // Finalize: the database list, the remote controller and the logger's output list
    // switched inactive, in this order.
    THook DeactivateConfiguredLists;
    // Finalize: the same lists cleared.
    THook ClearConfiguredLists;
    // Loads the standard action list fresh and starts it asynchronously.
    std::function<void(const Ref<IInstanceData>& iInstance, TStandardActionList iList)>
        RunStandardActionList;

    // The services this build has: the system log (TSystemLog) and the item logger
    // (TLogger), whose outputs are loaded first of the configured lists, the stand-in
    // recycle bin, the command services (remote controller, database list) and the
    // standard action lists; everything else null.
    static TInstanceServices Defaults();
};
