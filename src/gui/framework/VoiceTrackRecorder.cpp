/*
 * Keeps one plain pointer to the installed recorder, without owning it or locking access.
 */
#include "gui/framework/VoiceTrackRecorder.h"

namespace {

IVoiceTrackRecorder* sRecorder = nullptr;

} // namespace

IVoiceTrackRecorder* VoiceTrackRecorder()
{
    return sRecorder;
}

void SetVoiceTrackRecorder(IVoiceTrackRecorder* iRecorder)
{
    sRecorder = iRecorder;
}
