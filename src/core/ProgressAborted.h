#pragma once

// The silent abort: raised into work the user cancelled (from a progress indicator's
// calls); callers let it unwind, and code that keeps other failures as a task's error lets
// this one pass.

#include "core/Exception.h"

class EProgressAborted : public Exception {
public:
    EProgressAborted()
        : Exception(QStringLiteral("Operation aborted"))
    {
    }
};
