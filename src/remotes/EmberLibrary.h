#pragma once

// TEmberLibrary: the set-up of the slim Ember+ library (libember_slim.so), which is
// handed its four environment callbacks once at start: errors, failed assertions, and the
// allocation and release of its memory (from the program's heap). SetUp finds the library
// (setting "Library" of section "EmberPlus", category "Quorvane", else
// "plugins/libember_slim.so" in the program's folder, else the system's search path) and
// calls its ember_init; without the library it does nothing and says why in Error(). A
// nesting counter makes a repeated SetUp a no-op; TearDown only counts down and never
// calls the library.
//
// The library reports an error or a failed assertion by calling back from inside its own
// frames, where no exception may pass. The callbacks therefore only record the first
// report of the calling thread; Call runs a library call and, once it has returned, raises
// the report as the program's exception: "EmberPlus error %d: %s" or "EmberPlus assertion
// failed: %s, line %d".
//
// Threads: SetUp and TearDown are serialised; Call on any thread (reports are per thread).

#include <QString>

#include <type_traits>

class TEmberLibrary {
public:
    // True when the library is set up (now or before).
    static bool SetUp(const QString& iConfigured);
    static void TearDown();
    static bool IsSetUp();
    // Why the library is absent (empty when set up).
    static QString Error();
    // An export of the set-up library, or null.
    static void* Find(const char* iName);

    // Runs iCall, a call into the library, and raises what the library reported meanwhile.
    template <class F> static auto Call(F&& iCall) -> decltype(iCall())
    {
        ClearReport();
        if constexpr (std::is_void_v<decltype(iCall())>) {
            iCall();
            RaiseReport();
        } else {
            auto result = iCall();
            RaiseReport();
            return result;
        }
    }

    // The calling thread's report, cleared; raised when there is one.
    static void RaiseReport();
    static void ClearReport();
};
