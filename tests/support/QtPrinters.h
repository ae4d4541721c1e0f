/*
 * GoogleTest finds these overloads by argument-dependent lookup, which is why they stand in the
 * global namespace beside the Qt types.
 */
#pragma once

// Readable QString and QStringList values in test failure messages.

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& iValue, std::ostream* oStream)
{
    *oStream << '"' << iValue.toStdString() << '"';
}

inline void PrintTo(const QStringList& iValue, std::ostream* oStream)
{
    *oStream << '{';
    // The elements a and b print as {"a", "b"}, an empty list as {}.
    for (qsizetype i = 0; i < iValue.size(); ++i)
        *oStream << (i ? ", \"" : "\"") << iValue[i].toStdString() << '"';
    *oStream << '}';
}

inline void PrintTo(const QByteArray& iValue, std::ostream* oStream)
{
    *oStream << '"' << iValue.toStdString() << '"';
}
