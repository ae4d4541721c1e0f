#pragma once

// The lines of the cue sheets the program writes beside recordings and mixdowns: a FILE
// line naming the audio file, then a block per track (TRACK, TITLE, PERFORMER, the item
// type as a REM line where known, INDEX 01). Quoted fields have their double quotes
// escaped with a backslash and control characters turned into blanks, so no text of an
// item can end a field or a line early.

#include "playlist/intf/PlaylistTypes.h"

#include <QString>
#include <QStringList>

// "FILE \"<name>\" <type>": the name without folder; the type is the extension in upper
// case, "WAV" written as "WAVE".
QString CueSheetFileLine(const QString& iAudioFilename);
// One track block. iItemType pitUnknown writes no REM line; iSeconds is the track's start
// in the file.
QStringList CueSheetTrackLines(int iNumber, const QString& iTitle, const QString& iPerformer,
    TPlaylistItemType iItemType, double iSeconds);
// "mm:ss:ff": whole minutes (not wrapped at 60), seconds, and 1/75 s frames, truncated and
// counted from the time itself: a time read from a sheet (52/75 s is no whole number of
// milliseconds) is written back with the frame it had.
QString CueIndexTime(double iSeconds);
// The text for a quoted field.
QString CueSheetText(QString iText);
