#pragma once

// The fixture of the database program's base tests: a SQLite music library made by the
// test, its configured connection, and the access signed in as its administrator, with the
// widget application up.

#include "../GuiFixture.h"

#include "db/SQLLibraryTest.h"

class DBLibraryGuiTest : public SQLLibraryTest {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }
};
