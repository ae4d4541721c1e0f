#pragma once

// gtest checks that first wait, serving the event loop, until their condition holds
// within a bound. QtTest's QTRY_ macros report to QtTest's own result, which a gtest case
// never reads: inside a gtest case they fail nothing. These take their place.

#include <QTest>

#include <gtest/gtest.h>

#define EXPECT_SOON_WITHIN(iCondition, iMilliseconds)                                              \
    EXPECT_TRUE(QTest::qWaitFor([&] { return bool(iCondition); }, iMilliseconds)) << #iCondition
#define ASSERT_SOON_WITHIN(iCondition, iMilliseconds)                                              \
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(iCondition); }, iMilliseconds)) << #iCondition
#define EXPECT_SOON_EQ_WITHIN(iValue, iExpected, iMilliseconds)                                    \
    do {                                                                                           \
        static_cast<void>(                                                                         \
            QTest::qWaitFor([&] { return (iValue) == (iExpected); }, iMilliseconds));              \
        EXPECT_EQ(iValue, iExpected);                                                              \
    } while (false)

#define EXPECT_SOON(iCondition) EXPECT_SOON_WITHIN(iCondition, 10000)
#define EXPECT_SOON_EQ(iValue, iExpected) EXPECT_SOON_EQ_WITHIN(iValue, iExpected, 10000)
