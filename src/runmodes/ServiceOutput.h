#pragma once

// What the headless run modes say: lines to standard output, flushed at once so that a
// supervisor or a log collector sees them as they come, and complaints to standard error.
// Any thread.

class QString;

void SayLine(const QString& iLine);
void ComplainLine(const QString& iLine);
