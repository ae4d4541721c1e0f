#pragma once

// The general failures that the core's containers and casts raise.

#include "core/Exception.h"

// A value asked for an interface of another kind.
class EIntfCastError : public Exception {
public:
    EIntfCastError()
        : Exception(QStringLiteral("Interface not supported"))
    {
    }
};

// An index outside a container's range.
class EArgumentOutOfRange : public Exception {
public:
    EArgumentOutOfRange()
        : Exception(QStringLiteral("Argument out of range"))
    {
    }
};

// An index outside a list of lines or nodes, or another misuse of a list.
class EListError : public Exception {
public:
    explicit EListError(int iIndex)
        : Exception(QStringLiteral("List index out of bounds (%1)").arg(iIndex))
    {
    }
    explicit EListError(const QString& iMessage)
        : Exception(iMessage)
    {
    }
};

// A text that is no number (or no value of the asked kind).
class EConvertError : public Exception {
public:
    using Exception::Exception;
};
