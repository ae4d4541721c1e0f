// The database pages reach the database unit through the tools the run modes install when
// they assemble the program; the window tests install the same before their first case.

#include "db/DBConnectionTools.h"

#include <gtest/gtest.h>

namespace {

class TDBConnectionToolsEnvironment : public testing::Environment {
public:
    void SetUp() override { InstallDBConnectionTools(); }
};

[[maybe_unused]] testing::Environment* const gEnvironment
    = testing::AddGlobalTestEnvironment(new TDBConnectionToolsEnvironment);

} // namespace
