#pragma once

// Failures the object model raises for programmer errors: a failed assertion, an object
// freed while references to it remain, an index out of range.

#include "core/Exception.h"

class EAssertionFailed : public Exception {
public:
    explicit EAssertionFailed(const QString& iMessage)
        : Exception(iMessage)
    {
    }
};

class EInvalidPointer : public Exception {
public:
    EInvalidPointer()
        : Exception(QStringLiteral("Invalid pointer operation."))
    {
    }
};

class ERangeError : public Exception {
public:
    ERangeError()
        : Exception(QStringLiteral("Range check error"))
    {
    }
};

// Raised by a lock released by a thread that does not hold it.
class ESyncObjectException : public Exception {
public:
    explicit ESyncObjectException(const QString& iMessage)
        : Exception(iMessage)
    {
    }
};
