#pragma once

// The crash report's "audio" section: the playback and record assignments of the
// routing and the devices of both lists with their summaries, one line each, ended by
// CR LF. Start-up stores the text once the instance exists; the routing page refreshes
// it after it applied new assignments.
//
// Threads: the main thread.

#include "core/Interface.h"

#include <QString>

class IInstanceData;

QString BuildAudioReportText(const Ref<IInstanceData>& iInstance);
// Builds the text and stores it as the section's text (SetAudioReportText).
void RefreshAudioReportSection(const Ref<IInstanceData>& iInstance);
