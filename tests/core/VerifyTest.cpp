// QV_VERIFY in both builds: this file checks the release form (recovery runs), and its
// debug form (abort) through a lambda compiled with the macro's abort switch set.

#include "core/Verify.h"

#include <gtest/gtest.h>

namespace {

// Counts how often the condition is evaluated and returns what the recovery did.
int Checked(bool iHolds, int& oEvaluations)
{
    QV_VERIFY((++oEvaluations, iHolds))
    {
        return -1;
    }
    return 1;
}

} // namespace

TEST(VerifyTest, RecoveryRunsOnlyWhenTheConditionFailsAndTheConditionRunsOnce)
{
#ifndef NDEBUG
    GTEST_SKIP() << "a debug build aborts instead of recovering";
#endif
    for (bool holds : { true, false }) {
        int evaluations = 0;
        EXPECT_EQ(Checked(holds, evaluations), holds ? 1 : -1);
        EXPECT_EQ(evaluations, 1);
    }
}

TEST(VerifyTest, BindsAsOneStatementUnderAnIfWithElse)
{
#ifndef NDEBUG
    GTEST_SKIP() << "a debug build aborts instead of recovering";
#endif
    int branch = 0;
    const bool outer = false;
    if (outer)
        QV_VERIFY(false)
        {
            branch = 1;
        }
    else
        branch = 2;
    EXPECT_EQ(branch, 2);
}

TEST(VerifyTest, DebugFormReportsAndAborts)
{
#undef QV_VERIFY_ABORTS
#define QV_VERIFY_ABORTS true
    auto check = [](int iIndex) {
        QV_VERIFY(iIndex >= 0)
        {
            return false;
        }
        return true;
    };
    EXPECT_TRUE(check(0));
    EXPECT_DEATH(check(-1), "check failed: iIndex >= 0");
}
