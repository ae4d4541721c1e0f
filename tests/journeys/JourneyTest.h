#pragma once

// TJourneyTest: the fixture of the journeys: a station's root folder, the program on it
// and the display it shows on. A journey that fails keeps a grab of the screen (its path
// printed, under the test executable's folder "journey-artefacts") and prints the last
// lines of the station's log and what the program printed.

#include "journeys/JourneyStation.h"

#include <gtest/gtest.h>

class TJourneyTest : public ::testing::Test {
protected:
    void TearDown() override;

    TJourneyStation fStation;
};
