#pragma once

// The ordered table of the services the central instance owns and hands out (system log,
// item logger, remote controller, database list, file manager, serial ports, recycle bin,
// standard attributes, audio device lists and routings), and the two operations it asks
// of other units on demand (running a standard action list, a connection to the local user
// database). Each unit installs its services (app/InstanceService.h) into the table as it
// is built; tests install their own. The instance walks the table forwards and backwards
// (the steps in app/InstanceServiceIntf.h), and refuses, at its creation, a table that
// lacks a service it hands out: a service this build has no object for is installed
// without a creator, so that its absence is a decision, not an oversight.
//
// The order is the order of creation, loading and activation; deactivation, freeing and
// release run in the reverse order. Defaults() installs, in this order: the serial ports,
// the system log, the item logger, the remote controller, the database list, the file
// manager, the recycle bin (a place the playlist model fills), the standard attributes, the
// playback and record device lists and the playback and record routings.

#include "app/InstanceServiceIntf.h"

#include "core/FileRoutines.h"
#include "core/InstanceServicesIntf.h"
#include "core/Interface.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class IInstanceData;

class TInstanceServices {
public:
    // Puts the service in the place of the one with the same interface, or at the end
    // when there is none.
    void Install(const Ref<IInstanceService>& iService);
    // The installed service of that interface; null when there is none.
    Ref<IInstanceService> Find(const TGUID& iIID) const;
    const std::vector<Ref<IInstanceService>>& Items() const { return fItems; }
    // Throws Exception "The central instance's service table lacks <name>" for the first
    // interface of iRequired without a service (Install keeps one per interface).
    void CheckComplete(const std::vector<std::pair<TGUID, const char*>>& iRequired) const;

    // Loads the standard action list fresh and starts it asynchronously. Runs on
    // whichever thread changed the state, under the instance's lock, so it must only
    // start the list, never wait for it. Not set: nothing runs.
    std::function<void(const Ref<IInstanceData>& iInstance, TStandardActionList iList)>
        RunStandardActionList;
    // A new connection to the local user and token database "auth.db". Not set: null.
    std::function<std::shared_ptr<ISQLConnection>(const Ref<IInstanceData>& iInstance)>
        AuthDatabaseConnection;

    // The services this build has: the system log (TSystemLog) and the item logger
    // (TLogger), which load their outputs first of the configured lists, the stand-in
    // recycle bin, the command services (remote controller, database list), the standard
    // action lists and the local user store; the others installed without an object. The
    // serial ports and the file manager are the audio unit's to install: until it does,
    // creating an instance raises "The central instance has no ISerialPortManager: its
    // unit's service is not installed (InstallSerialPortService)" (the same for
    // IFileManager with InstallFileManagerService). A table meant to go without one
    // installs its place without a creator.
    static TInstanceServices Defaults();

private:
    std::vector<Ref<IInstanceService>> fItems;
};
