#pragma once

// The freeze check of the main loop, as the rest of the program sees it: long work on
// the main thread that is known to block pauses the check (TFreezeDetectionPause, pauses
// nest), and work that blocks but makes progress says so now and then (ReportNotFrozen),
// so that neither is reported as a freeze.
//
// core knows nothing of the freeze watchdog: start-up connects it with
// SetFreezeDetectionHooks; until then every call here does nothing. Any thread.

struct TFreezeDetectionHooks {
    void (*Pause)() = nullptr;
    void (*Resume)() = nullptr;
    void (*NotFrozen)() = nullptr;
};

void SetFreezeDetectionHooks(const TFreezeDetectionHooks& iHooks);

void PauseFreezeDetection();
void ResumeFreezeDetection();
void ReportNotFrozen();

class TFreezeDetectionPause {
public:
    TFreezeDetectionPause() { PauseFreezeDetection(); }
    ~TFreezeDetectionPause() { ResumeFreezeDetection(); }
    TFreezeDetectionPause(const TFreezeDetectionPause&) = delete;
    TFreezeDetectionPause& operator=(const TFreezeDetectionPause&) = delete;
};
