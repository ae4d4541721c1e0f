/*
 * Checks that ReadSubSection takes its argument as literal text and hands back the matching
 * sections in order, with the prefix and section name cut off.
 */
#include "core/ConfigIntf.h"

#include <gtest/gtest.h>

namespace {

TEST(ConfigSubSectionPrefixTest, PrefixIsTextNotAPattern)
{
    Ref<IConfigValues> values = CreateConfigValues();
    // As a regular expression, "Dev." would also match "DevX0" and give three sections.
    values->AddStringArray({ "Dev.0_Name=A", "DevX0_Name=B", "Dev.1_Name=C", "D+0_Port=1" });
    const Ref<IConfigValuesList> sections = values->ReadSubSection("Dev.");
    ASSERT_EQ(sections->GetCount(), 2);
    EXPECT_EQ(sections->GetItem(0)->ToStringArray(), QStringList({ "Name=A" }));
    EXPECT_EQ(sections->GetItem(1)->ToStringArray(), QStringList({ "Name=C" }));
    EXPECT_EQ(values->ReadSubSection("D+")->GetCount(), 1);
}

} // namespace
