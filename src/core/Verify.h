#pragma once

// QV_VERIFY(condition) { recovery }: a check of a programmer's assumption in code that
// must keep running. When the condition does not hold, a debug build reports it and
// aborts; a release build (NDEBUG) reports it on the program's error output and runs the
// recovery block, which puts things right as far as it can (returns, skips the item,
// clamps the index):
//
//     QV_VERIFY(iIndex >= 0 && iIndex < fCount) { return nullptr; }
//
// The condition is evaluated once. The macro and its block are one complete if-else
// statement, so they can stand as the body of an if that has an else of its own.

namespace qv {
// Reports a failed check; aborts when iAbort is set. Returns true (the recovery runs).
bool VerifyFailed(const char* iCondition, const char* iFile, int iLine, bool iAbort);
} // namespace qv

#ifdef NDEBUG
#define QV_VERIFY_ABORTS false
#else
#define QV_VERIFY_ABORTS true
#endif

#define QV_VERIFY(condition)                                                                       \
    if (static_cast<bool>(condition)                                                               \
        || !::qv::VerifyFailed(#condition, __FILE__, __LINE__, QV_VERIFY_ABORTS)) {                \
    } else
