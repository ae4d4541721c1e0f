// The headless run modes' application object catches what escapes a slot.

#include "GuardCases.h"

#include "runmodes/GuardedCoreApplication.h"

TEST(GuardedCoreApplicationTest, AnExceptionFromASlotIsLoggedShownAndTheLoopGoesOn)
{
    static int argc = 1;
    static char name[] = "quorvane";
    static char* argv[] = { name, nullptr };
    TGuardedCoreApplication application(argc, argv);
    guardtest::ExpectSlotExceptionsCaught(application);
}
