#pragma once

// What the sync procedures of the sources share: posting one of the source's own
// messages ("BASS_EOF", "BASS_ENDOFFADE", "BASS_MARKERSYNC", "BASS_CUESYNC") to the queue
// named in the callback record.
//
// Threads: the layer's sync thread (never a mix-time procedure: posting allocates).

#include <cstdint>

struct TBassCallbackInfo;

// A message of the type without sender, with iValue as its one value when iHasValue, to
// the record's queue through the instance's dispatcher. A record without instance or
// queue posts nothing; every failure is swallowed.
void PostCallbackMessage(TBassCallbackInfo* iInfo, const char* iType, bool iHasValue = false,
    std::int64_t iValue = 0) noexcept;
