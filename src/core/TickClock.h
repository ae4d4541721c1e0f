#pragma once

// The millisecond tick clock: milliseconds since the system started, never going back.

#include <cstdint>

std::int64_t TickCount64();
