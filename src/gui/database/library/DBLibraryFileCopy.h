#pragma once

// Copies an audio file into place for the library page: the copy is written to a
// temporary file beside the destination and renamed over it only once it is complete, so
// a failed copy leaves what was there as it was. Any thread.

#include <QString>

// Raises with the system's reason when the source cannot be read or the destination
// cannot be written.
void CopyLibraryFileReplacing(const QString& iSource, const QString& iDestination);
