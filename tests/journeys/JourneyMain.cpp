// The journeys' entry point: the program's path is the first argument.

#include "ProgramPath.h"
#include "journeys/JourneyTest.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc > 1)
        ProgramPath() = QString::fromLocal8Bit(argv[1]);
    if (ProgramPath().isEmpty()) {
        std::cerr << "usage: journeys PROGRAM [gtest options]\n";
        return 2;
    }
    ::testing::UnitTest::GetInstance()->listeners().Append(new TJourneyFailureGrab);
    return RUN_ALL_TESTS();
}
