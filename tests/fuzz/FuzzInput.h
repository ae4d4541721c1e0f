#pragma once

// What every fuzz target shares: the input as text, and the rule that a parser's own
// error (an Exception, or the error class of its layer) is an answer, not a finding.
// Anything else that escapes, and every fault the sanitizers see, is one.

#include "core/Exception.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzz {

inline QByteArray Bytes(const std::uint8_t* iData, std::size_t iSize)
{
    return QByteArray(reinterpret_cast<const char*>(iData), static_cast<qsizetype>(iSize));
}

inline QString Text(const std::uint8_t* iData, std::size_t iSize)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(iData), static_cast<qsizetype>(iSize));
}

// Writes the input to a file, as the targets whose parser reads a file need it; false
// when it could not be written.
inline bool WriteFile(const QString& iPath, const QByteArray& iBytes)
{
    QFile file(iPath);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(iBytes) == iBytes.size();
}

// Runs iBody; a parser's error (TError: the core's Exception, or the error class of a
// platform layer) ends the run quietly.
template <class TError = Exception, class TBody> void Expecting(TBody iBody)
{
    try {
        iBody();
    } catch (const TError&) {
    }
}

} // namespace fuzz
