#pragma once

// Writes an entry of the audio engine to the instance's system log; nothing when the
// instance has no log. // any thread

#include "core/SystemLogIntf.h"

#include <QString>

#include <exception>

class IInstanceData;

void LogAudioMessage(IInstanceData* iInstance, TLogCategory iCategory, const QString& iMessage);
// The message of a caught exception as text.
QString AudioExceptionText(const std::exception& iError);
