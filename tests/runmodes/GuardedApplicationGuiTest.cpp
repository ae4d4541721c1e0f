// The windowed run modes' application object catches what escapes a slot.

#include "GuardCases.h"

#include "runmodes/GuardedApplication.h"

TEST(GuardedApplicationGuiTest, AnExceptionFromASlotIsLoggedShownAndTheLoopGoesOn)
{
    static int argc = 1;
    static char name[] = "quorvane";
    static char* argv[] = { name, nullptr };
    TGuardedApplication application(argc, argv);
    guardtest::ExpectSlotExceptionsCaught(application);
}
