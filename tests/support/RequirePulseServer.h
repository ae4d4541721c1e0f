#pragma once

// Stops a test unless the PulseAudio server of the test fixtures is there
// (tests/fixtures/server-pulseaudio.sh sets PULSE_SERVER): a failure on CI, where the
// fixture must have started, a skip elsewhere. For test bodies and SetUp.

#include <QtGlobal>

#include <gtest/gtest.h>

#define REQUIRE_PULSE_SERVER()                                                                     \
    do {                                                                                           \
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {                                         \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                               \
                FAIL() << "PULSE_SERVER is not set: the PulseAudio fixture did not start";         \
            GTEST_SKIP() << "PULSE_SERVER is not set (run through scripts/run-tests.sh)";          \
        }                                                                                          \
    } while (false)
