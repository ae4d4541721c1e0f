#pragma once

// TLumetraLibrary: the exports of the console control library (liblumetra), bound by name
// the first time a console remote is switched on and kept for the rest of the process.
// The library is looked for at the path SetPath gave, else beside the program, else by
// the system's search. An export the library lacks stays null; Call then gives -1.
//
// Threads: Load is serialised; the exports may be called from any thread (the library's
// own rule).

#include "remotes/SharedLibrary.h"

#include <QString>

#include <cstdint>

struct lumetra_session;
struct lumetra_callback_data;

class TLumetraLibrary : public sharedlibrary::TBoundLibraryOf<TLumetraLibrary> {
public:
    static constexpr const char* FileName = "liblumetra.so.1";

    using TCallback = void (*)(lumetra_callback_data* iData, void* iUserData);

    // Load gives the bound library, or null when it cannot be loaded (Error says why); a
    // failed load is tried again on the next call. SetPath: where the next load looks
    // (empty: beside the program, then by name).
    static void Bind(void* iLibrary, TLumetraLibrary& oFunctions);

    // Calls an export: -1 when it is missing.
    template <class F, class... A> static int Call(F iFunction, A... iArgs)
    {
        return iFunction ? iFunction(iArgs...) : -1;
    }

    const char* (*LibraryVersion)(void* iVersion) = nullptr;
    lumetra_session* (*Open)(const char* iHost, std::uint16_t iReceivePort, std::uint16_t iSendPort)
        = nullptr;
    int (*Close)(lumetra_session* iHandle) = nullptr;
    int (*RegisterCallback)(lumetra_session* iHandle, TCallback iCallback, void* iUserData)
        = nullptr;
    int (*UnregisterCallback)(lumetra_session* iHandle) = nullptr;
    int (*Request)(lumetra_session* iHandle, std::uint32_t iId) = nullptr;
    int (*CtrlLed)(lumetra_session* iHandle, std::int32_t iId, std::int32_t iColor) = nullptr;
    int (*CtrlLedBlink)(lumetra_session* iHandle, std::int32_t iId, std::int32_t iOn,
        std::int32_t iOff, std::int32_t iSpeed)
        = nullptr;
    int (*RemoteOn)(lumetra_session* iHandle, std::int32_t iModule, std::int32_t iAction) = nullptr;
    int (*RemoteCue)(lumetra_session* iHandle, std::int32_t iCue, std::int32_t iAction) = nullptr;
    int (*RemoteCueReset)(lumetra_session* iHandle) = nullptr;
    int (*RemoteAutoCueAnnouncer)(lumetra_session* iHandle, std::int32_t iAction) = nullptr;
    int (*RemoteAutoCueCRM)(lumetra_session* iHandle, std::int32_t iAction) = nullptr;
    int (*RemoteNonStop)(lumetra_session* iHandle, std::int32_t iAction) = nullptr;
    int (*RemoteComm)(lumetra_session* iHandle, std::int32_t iModule, std::int32_t iAction)
        = nullptr;
    int (*RemoteCough)(lumetra_session* iHandle, std::int32_t iModule, std::int32_t iAction)
        = nullptr;
    int (*RemoteVT)(lumetra_session* iHandle, std::int32_t iModule, std::int32_t iAction) = nullptr;
    int (*TrackState)(lumetra_session* iHandle, std::int32_t iModule, std::int32_t iState)
        = nullptr;
    const char* (*GetLastError)(lumetra_session* iHandle) = nullptr;
    void (*Logging)(lumetra_session* iHandle, std::uint8_t iOn) = nullptr;
};
