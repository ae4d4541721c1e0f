#pragma once

// gtest checks that first wait, serving the event loop, until their condition holds
// within a bound. QtTest's QTRY_ macros report to QtTest's own result, which a gtest case
// never reads: inside a gtest case they fail nothing. These take their place.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>

#include <gtest/gtest.h>

namespace testsupport {

// Serves the event loop until iCondition holds, at most iMilliseconds; whether it held.
template <class TCondition> bool WaitServingEvents(TCondition iCondition, int iMilliseconds)
{
    const QDeadlineTimer deadline(iMilliseconds);
    while (!iCondition()) {
        if (deadline.hasExpired())
            return iCondition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

} // namespace testsupport

#define EXPECT_SOON_WITHIN(iCondition, iMilliseconds)                                              \
    EXPECT_TRUE(testsupport::WaitServingEvents([&] { return bool(iCondition); }, iMilliseconds))   \
        << #iCondition
#define ASSERT_SOON_WITHIN(iCondition, iMilliseconds)                                              \
    ASSERT_TRUE(testsupport::WaitServingEvents([&] { return bool(iCondition); }, iMilliseconds))   \
        << #iCondition
#define EXPECT_SOON_EQ_WITHIN(iValue, iExpected, iMilliseconds)                                    \
    do {                                                                                           \
        static_cast<void>(testsupport::WaitServingEvents(                                          \
            [&] { return (iValue) == (iExpected); }, iMilliseconds));                              \
        EXPECT_EQ(iValue, iExpected);                                                              \
    } while (false)

#define EXPECT_SOON(iCondition) EXPECT_SOON_WITHIN(iCondition, 10000)
#define EXPECT_SOON_EQ(iValue, iExpected) EXPECT_SOON_EQ_WITHIN(iValue, iExpected, 10000)
