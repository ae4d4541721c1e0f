#pragma once

// Conversions between the values a running script holds and the program's own types,
// for the native side of bindings and script functions.

#include "platform/pascalscript/Value.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace scriptvalues {

using pascalscript::TValue;
using pascalscript::TValues;

inline QString Text(const TValue& iValue)
{
    const TValue& v = iValue.Deref();
    return QString::fromStdString(v.Str);
}
inline QByteArray Bytes(const TValue& iValue)
{
    return QByteArray::fromStdString(iValue.Deref().Str);
}
inline std::int64_t Int(const TValue& iValue)
{
    return iValue.Deref().Int;
}
inline bool Bool(const TValue& iValue)
{
    return iValue.Deref().Int != 0;
}
inline double Float(const TValue& iValue)
{
    return iValue.Deref().AsFloat();
}

inline TValue Of(const QString& iValue)
{
    return TValue::OfString(iValue.toStdString());
}
inline TValue OfBytes(const QByteArray& iValue)
{
    return TValue::OfString(iValue.toStdString());
}
inline TValue Of(bool iValue)
{
    return TValue::OfBool(iValue);
}
inline TValue Of(int iValue)
{
    return TValue::OfInt(iValue);
}
inline TValue Of(std::int64_t iValue)
{
    return TValue::OfInt(iValue);
}
inline TValue Of(double iValue)
{
    return TValue::OfFloat(iValue);
}

// A Variant: empty, a whole number, a float or a text.
TValue OfVariant(const QVariant& iValue);
QVariant Variant(const TValue& iValue);

// Stores into a var or out argument.
inline void Store(TValue& ioArg, TValue iValue)
{
    ioArg.Deref() = std::move(iValue);
}

} // namespace scriptvalues
