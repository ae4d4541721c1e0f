// Which entries of the item list's context menu each situation offers.

#include "gui/database/common/DBItemMenuRules.h"

#include <gtest/gtest.h>

#include <string>

using R = TDBItemMenuRules;

namespace {

// The offered entries as letters in menu order: C copy, D duplicate, S show in the file
// manager, E export, Q export with QMD, A audio editor, U upload for dummy, R replace file,
// V convert into dummy, K campaign, M mass edit, P properties.
std::string Offered(const R::TState& iState)
{
    static const char letters[] = "CDSEQAURVKMP";
    std::string offered;
    for (int i = 0; i < R::EntryCount; ++i)
        if (R::Offered(R::TEntry(i), iState))
            offered += letters[i];
    return offered;
}

} // namespace

TEST(DBItemMenuRules, EntriesFollowLevelRightsAndSelection)
{
    const TDBGeneralPermissions download { gpDownloadFiles };
    struct TCase {
        const char* Name;
        R::TState State;
        const char* Expected;
    };
    const TCase cases[] = {
        { "nothing selected", { ulAdmin, download, 0, {}, true, false }, "C" },
        { "one local file, admin", { ulAdmin, download, 1, "File", false, true }, "CSEQARVP" },
        { "one file on a server, manager", { ulManager, download, 1, "File", false, false },
            "CEQARVP" },
        { "one file, below the manager", { ulFolderManager, download, 1, "File", false, true },
            "CSEQP" },
        { "one file, no download right", { ulAdmin, {}, 1, "File", false, true }, "CSARVP" },
        { "one dummy, manager", { ulManager, download, 1, "Dummy", false, false }, "CEQUP" },
        { "one error item, manager", { ulManager, {}, 1, "Error", false, false }, "CUP" },
        { "one dummy, DJ", { ulDJ, download, 1, "Dummy", false, false }, "CEQP" },
        { "advertising, manager", { ulManager, {}, 1, "File", true, false }, "CDARVKP" },
        { "advertising, studio", { ulStudio, {}, 1, "File", true, false }, "CKP" },
        { "two rows", { ulAdmin, download, 2, "File", true, true }, "CEQM" },
        { "two rows, no download right", { ulAdmin, {}, 2, "Dummy", true, false }, "CM" },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Offered(c.State), c.Expected) << c.Name;
}

TEST(DBItemMenuRules, CaptionsAndSeparatorsInMenuOrder)
{
    std::string menu;
    for (int i = 0; i < R::EntryCount; ++i) {
        if (R::SeparatorBefore(R::TEntry(i)))
            menu += "- ";
        menu += std::string(R::Caption(R::TEntry(i))) + "; ";
    }
    EXPECT_EQ(menu,
        "Copy; Duplicate; - Show in Explorer; Export...; Export with QMD...; "
        "Export and open in audio editor...; - Upload audio file for dummy; Replace audio file; "
        "Convert into dummy; - Create Advertising Campaign...; - Mass Edit; Properties; ");
}
