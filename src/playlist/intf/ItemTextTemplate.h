#pragma once

// The text templates of items: now-playing and log lines, stream titles, file names of
// exports and imports, mail texts, list columns and addresses of web requests. A template
// is text with placeholders (core/TextTemplate.h for the scanner and the placeholders
// that need no item); these add the placeholders of an item:
//
//   %a artist, %b title, %C comment, %U database ID, %V external ID, %E end type, %I and
//   %J the key and caption of the item type, %k icon file, %K icon data in Base64,
//   %u{name} an attribute, %d the duration D in units of 100 ns, %e{x} D, %l{x} the
//   item's duration, %p{x} its effective playback duration (x: none for the seconds in the
//   locale's form, a whole number for that many decimals, else a duration format), %L and
//   %P those two as "hh:nn:ss", %c{key} a cue position by the key of its type, %F{format}
//   the end time (T plus the playback duration; cueable and unplayable items only);
//   and of file items: %1 the full path, %2 the name, %3 the name without extension, %4
//   its first character, %i{tag} a tag of the file.
//
// A placeholder whose source is missing gives an empty value; expanding never fails.
// Any thread: the item's and the instance's getters take their own locks.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

#include <cstdint>

class IFilePlaylistItem;
class IInstanceData;
class IPlaylist;
class IPlaylistItem;

// The value of one placeholder for an item (none may be given), the duration iDuration
// (seconds), the time iTime and the start time iStart.
QString ExpandTextPlaceholder(const Ref<IPlaylistItem>& iItem, const Ref<IInstanceData>& iInstance,
    QChar iLetter, const QString& iArgument, double iDuration, TDateTime iTime, TDateTime iStart,
    const QString& iText, std::int64_t iNumber);

// Expands the template for the item (none may be given); the start time is iTime less
// iDuration.
QString ExpandTextTemplate(const QString& iTemplate, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, std::int64_t iNumber, const QString& iText, TDateTime iTime,
    double iDuration);

// The same over the upcoming items (the item itself, then those after it, as
// GetUpcomingItems of playout/PlayoutRoutines.h makes them): k plus signs after the "%"
// ("%+b") take entry k, whose start time "%S" is its expected start (entry 0: iTime less
// iDuration); past the last entry the placeholder has no item.
QString ExpandTextTemplateEx(const QString& iTemplate, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylist>& iUpcoming, std::int64_t iNumber, const QString& iText, TDateTime iTime,
    double iDuration);

// The value of one placeholder with iPlus plus signs over the upcoming items, as
// ExpandTextTemplateEx works it out (for outputs that place the values themselves).
QString ExpandUpcomingPlaceholder(const Ref<IPlaylist>& iUpcoming,
    const Ref<IInstanceData>& iInstance, int iPlus, QChar iLetter, const QString& iArgument,
    std::int64_t iNumber, const QString& iText, TDateTime iTime, double iDuration);

// The name for exporting the item's file: its name without folder, or the setting
// "ExportFilenameFormat" (section "Options") expanded for the item and iNumber at the
// instance's time, made a valid file name, with the file's extension. Raises the error of
// MakeValidFileName when the expanded name is empty.
QString GetExportFilename(
    const Ref<IInstanceData>& iInstance, const Ref<IFilePlaylistItem>& iItem, std::int64_t iNumber);

// The playlist file to import for a slot: iSourceFolder, "/", iFormat with "%B", "%2B",
// "%3B" the block and "%N", "%2N", "%3N" the region number (plain, two and three digits),
// then expanded without an item for iSlotTime.
QString ExpandImportFilename(const Ref<IInstanceData>& iInstance, const QString& iSourceFolder,
    const QString& iFormat, TDateTime iSlotTime, std::int32_t iBlock, std::int32_t iRegion);
