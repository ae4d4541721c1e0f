#pragma once

// TJourneyTest: the fixture of the journeys: a station's root folder and the program on
// it. A journey that fails keeps a grab of the screen as it was at its first failure (its
// path printed; under the test executable's folder "journey-artefacts", see
// TJourneyFailureGrab) and prints the last lines of the station's log and what the
// program printed.

#include "journeys/JourneyStation.h"

#include <QString>

#include <gtest/gtest.h>

class TJourneyTest : public ::testing::Test {
protected:
    void TearDown() override;

    TJourneyStation fStation;
};

// Grabs the screen at the first failure of each test, before the journey goes on or its
// program ends. Installed by the journeys' main.
class TJourneyFailureGrab : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& iTest) override;
    void OnTestPartResult(const ::testing::TestPartResult& iResult) override;

private:
    bool fGrabbed = false;
    QString fName;
};
