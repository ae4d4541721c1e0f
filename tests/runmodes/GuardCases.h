#pragma once

// What both application objects must do with an exception that escapes a slot: log it
// with the receiver's class, show its message, and go on with the next event. Each case
// throws something else.

#include "runmodes/EscapedException.h"

#include "core/Exception.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <stdexcept>

namespace guardtest {

inline void ExpectSlotExceptionsCaught(QCoreApplication& ioApplication)
{
    QStringList logged, shown;
    SetEscapedExceptionLog([&](const QString& iText) { logged.append(iText); });
    SetEscapedExceptionDisplay([&](const QString& iText) { shown.append(iText); });
    struct TCase {
        const char* Name;
        void (*Throw)();
        const char* Shown;
    };
    const TCase cases[] = {
        { "our exception", [] { throw Exception(QStringLiteral("Playlist file is damaged")); },
            "Playlist file is damaged" },
        { "standard exception", [] { throw std::runtime_error("disk full"); }, "disk full" },
        { "anything else", [] { throw 42; }, "unknown exception" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        logged.clear();
        shown.clear();
        QObject receiver;
        receiver.setObjectName(QStringLiteral("receiver"));
        bool after = false;
        QMetaObject::invokeMethod(&receiver, c.Throw, Qt::QueuedConnection);
        QMetaObject::invokeMethod(
            &receiver, [&] { after = true; }, Qt::QueuedConnection);
        ioApplication.processEvents();
        EXPECT_EQ(shown, QStringList { QString::fromUtf8(c.Shown) });
        ASSERT_EQ(logged.size(), 1);
        EXPECT_TRUE(logged[0].contains(QStringLiteral("QObject"))) << logged[0].toStdString();
        EXPECT_TRUE(logged[0].endsWith(QString::fromUtf8(c.Shown))) << logged[0].toStdString();
        EXPECT_TRUE(after) << "the event after the exception was not delivered";
    }
    SetEscapedExceptionLog({});
    SetEscapedExceptionDisplay({});
}

} // namespace guardtest
