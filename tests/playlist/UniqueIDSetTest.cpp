#include "playlist/UniqueIDSet.h"

#include <gtest/gtest.h>

// Thousands of IDs across several growths of the table, as a long playlist brings them:
// each is new once and known after, also the empty text and texts that differ only in
// letter case.
TEST(UniqueIDSetTest, TellsEachIDOnceAcrossGrowth)
{
    TUniqueIDSet set;
    set.Reserve(10); // less than comes: the table grows on its own
    for (int i = 0; i < 5000; ++i)
        ASSERT_TRUE(set.Insert(QStringLiteral("{ID-%1}").arg(i))) << i;
    EXPECT_TRUE(set.Insert(QString()));
    EXPECT_TRUE(set.Insert(QStringLiteral("{id-1}")));
    EXPECT_EQ(set.Size(), 5002u);
    for (int i = 0; i < 5000; i += 7) {
        EXPECT_TRUE(set.Contains(QStringLiteral("{ID-%1}").arg(i))) << i;
        EXPECT_FALSE(set.Insert(QStringLiteral("{ID-%1}").arg(i))) << i;
    }
    EXPECT_FALSE(set.Insert(QString()));
    EXPECT_FALSE(set.Contains(QStringLiteral("{ID-5000}")));
    EXPECT_EQ(set.Size(), 5002u);
    EXPECT_FALSE(TUniqueIDSet().Contains(QStringLiteral("{ID-1}")));
}
