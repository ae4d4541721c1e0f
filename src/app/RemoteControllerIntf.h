#pragma once

// The remote controller: the one entry point for textual commands, and the list of the
// configured remotes. Every command text it is given (by a remote as "REMOTE_COMMAND", or
// by a script, an action, an event or a command item directly) is split into single
// commands; "SLEEP <ms>" and "BUGREPORT" it carries out itself, every other command goes
// to all of its observers as an "EXECUTE" message carrying the command as its one value.

#include "app/ConfigObjectListIntf.h"

#include "core/ConfigObjectIntf.h"

#include <QString>

#include <cstdint>

// A remote control as the controller sees it: a console, a MIDI device, hot keys, a
// serial or parallel port, an I/O board. Each is a configuration object of the
// controller's list and the factory kind under which remote classes register. A remote
// hands a command text to its observers as "REMOTE_COMMAND" with the text as its one
// value (an empty text sends nothing); the controller, which observes every remote it
// holds, runs it. The remotes unit adds the rest of the operations.
class IRemote : public virtual IConfigObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{DB9EEC57-0991-49FF-9D7B-2B2E49379E60}");
};

class IRemoteList : public virtual IConfigObjectList {
public:
    static constexpr TGUID IID = TGUID::FromString("{091DD940-4363-4910-BDD4-E259A3E8F1EA}");

    // Under the list's read lock; an index out of range raises the list's index error.
    virtual Ref<IRemote> GetItem(std::int32_t iIndex) = 0;
};

class IRemoteController : public virtual IRemoteList {
public:
    static constexpr TGUID IID = TGUID::FromString("{2C602750-869B-4592-B814-705046C9BA66}");

    // A PFL request from a remote: the count goes up by one; "PFL_ON" to the observers
    // when it was 0.
    virtual void BeginPFL() = 0;
    // The end of one: the count goes down by one; "PFL_OFF" when it was 1. Without a
    // matching BeginPFL the count stays at 0 and a warning is logged.
    virtual void EndPFL() = 0;
    virtual std::int32_t GetPFLCount() = 0;
    // Runs a command text. The parts before a "SLEEP" are handed on at once, in order; the
    // rest follows once the pause is over. On a thread of its own the caller waits the
    // pause out; on a thread that others share (the shared worker, the main thread) the
    // rest continues from a timer and the call returns at once.
    virtual void ExecuteCommand(const QString& iCommand) = 0;
};
