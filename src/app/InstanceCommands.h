#pragma once

// The commands that the central instance carries out itself when an "EXECUTE" message
// from the remote controller reaches it, and its handling of messages from the network
// synchronisation module. The instance's message handler hands every message here.
//
// Commands (case-sensitive, the first rule that applies):
//   "ON AIR", "OFF AIR", "ON/OFF AIR"   the on-air state
//   "SYSTEMLOG <text>"                  the text goes to the system log (information)
//   "RUNACTIONLIST <file>"              loads the action list file, which must lie in the
//                                       configuration folder, and starts it on a thread of
//                                       its own, so the shared worker never waits for it
//   "FREEZETIMEOUT <seconds>"           the freeze watchdog's time-out
// Any other command belongs to other observers and is left alone.
//
// Threads: runs on the instance's queue (the shared worker). Nothing here blocks for long:
// action lists run asynchronously.

#include "core/BaseMessage.h"
#include "core/Exception.h"
#include "core/Interface.h"
#include "core/SystemLogIntf.h"

#include <QString>
#include <QVariantList>

#include <cstdint>

class IActionList;

// A file name that leads out of the folder it must stay in.
class EPathOutsideFolder : public Exception {
public:
    using Exception::Exception;
};

// What the instance offers the command handling.
class IInstanceCommandHost {
public:
    virtual bool GetOnAir() = 0;
    virtual void SetOnAir(bool iValue) = 0;
    virtual Ref<ISystemLog> GetSystemLog() = 0;
    // The configuration folder, without a trailing delimiter.
    virtual QString GetConfigFolder() = 0;
    // A new action list from the class factory, loaded from the file; raises when the file
    // is missing or holds no action list.
    virtual Ref<IActionList> LoadActionList(const QString& iFileName) = 0;
    // The crash reporter's freeze time-out in milliseconds.
    virtual void SetFreezeTimeout(std::int32_t iMilliseconds) = 0;
    // Broadcasts a message of the instance to its observers.
    virtual void BroadcastInstanceMessage(const QString& iMessageType, const QVariantList& iData)
        = 0;

protected:
    ~IInstanceCommandHost() = default;
};

// Handles one message that reached the instance: "EXECUTE" with its command, and
// "MESSAGE_RECEIVED" (broadcast again as "NETWORKMSG" with its first three values).
// Errors (a missing action list, a path outside the configuration folder, a time-out that
// is no 32-bit number) are raised to the caller, the instance's message queue.
void ProcessInstanceMessage(IInstanceCommandHost& iHost, const Ref<IBaseMessage>& iMessage);

// Carries out iCommand when it is one of the instance's own; true when it was.
bool ExecuteInstanceCommand(IInstanceCommandHost& iHost, const QString& iCommand);

// The file iFileName names, relative to iConfigFolder unless absolute, with both path
// separators read. Raises EPathOutsideFolder when the path leads out of the configuration folder
// (through "..", an absolute path elsewhere, or a symbolic link that points out).
QString ResolveConfigFolderFile(const QString& iConfigFolder, const QString& iFileName);
