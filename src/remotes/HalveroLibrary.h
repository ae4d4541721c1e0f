#pragma once

// THalveroLibrary: the exports of the USB desk's vendor library (libhalvero.so), bound by
// name the first time a desk remote is switched on and kept for the rest of the process.
// It is looked for at the path SetPath gave, else beside the program, else by the
// system's search. An export the library lacks stays null, and calling it through Call
// does nothing. The library may call the two callbacks on a thread of its own.
//
// Threads: Load is serialised.

#include "remotes/SharedLibrary.h"

#include <QString>

#include <cstdint>

class THalveroLibrary : public sharedlibrary::TBoundLibraryOf<THalveroLibrary> {
public:
    static constexpr const char* FileName = "libhalvero.so";

    using TControlSignalCallback
        = void (*)(std::int32_t iSignal, std::uint8_t iPressed, void* iUserData);
    using TEncoderCallback
        = void (*)(std::int32_t iDirection, std::uint8_t iValue, void* iUserData);

    // Load gives the bound library, or null when it cannot be loaded (Error says why); a
    // failed load is tried again on the next call. SetPath: where the next load looks
    // (empty: beside the program, then by name).
    static void Bind(void* iLibrary, THalveroLibrary& oFunctions);

    // Calls an export that gives nothing; nothing when it is missing.
    template <class F, class... A> static void Call(F iFunction, A... iArgs)
    {
        if (iFunction)
            iFunction(iArgs...);
    }

    std::int32_t (*Open)() = nullptr;
    void (*Close)() = nullptr;
    void (*SetLed)(std::int32_t iLed, std::int32_t iColor) = nullptr;
    void (*SetLedBlink)(std::int32_t iLed, std::int32_t iOn, std::int32_t iOff, std::int32_t iSpeed)
        = nullptr;
    std::int32_t (*GetControlSignal)(std::int32_t iSignal) = nullptr;
    std::int32_t (*GetRawControlData)(std::uint8_t* oData, std::int32_t iSize) = nullptr;
    const char* (*GetLibraryVersion)() = nullptr;
    const char* (*GetFirmwareVersion)() = nullptr;
    void (*SetControlSignalChangeCB)(TControlSignalCallback iCallback, void* iUserData) = nullptr;
    void (*ClearControlSignalChangeCB)() = nullptr;
    void (*SetEncoderChangeCB)(TEncoderCallback iCallback, void* iUserData) = nullptr;
    void (*ClearEncoderChangeCB)() = nullptr;
    void (*SetReadMode)(std::int32_t iTimeout) = nullptr;
    std::int32_t (*GetLastError)() = nullptr;
    void (*EnableLogging)(std::uint8_t iOn) = nullptr;
};
