#pragma once

// Exceptions the whole system shares.

#include "core/Exception.h"

// A failure whose text is meant for the user as it stands: it is logged without any
// technical wrapping.
class EMessage : public Exception {
public:
    explicit EMessage(const QString& iMessage)
        : Exception(iMessage)
    {
    }
};
