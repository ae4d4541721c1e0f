#pragma once

// Shared pieces of the readers of schedulers' and traffic systems' daily logs: cutting a
// line into delimited fields, the hour and block filters, and the hard start of a new hour.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"
#include "core/InstanceTypes.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class IFactory;
class IPlaylist;
class IPlaylistItem;
class QRegularExpression;

// The line cut at every delimiter. A field that starts with a double quote runs to the
// closing quote ("" inside stands for one) and delimiters inside it do not cut; a delimiter
// at the end adds an empty field. Blanks stay part of the fields.
QStringList StrictFields(const QString& iLine, QChar iDelimiter);
// As StrictFields, but runs of blanks and control characters also separate fields and are
// dropped around them; an empty field arises only between two delimiters or after a
// delimiter at the end of the line.
QStringList LooseFields(const QString& iLine, QChar iDelimiter);

// Whether a line of this hour and block is taken; a wanted value of -1 takes every one.
bool PassesFilters(
    std::int32_t iHour, std::int32_t iBlock, std::int32_t iWantedHour, std::int32_t iWantedBlock);

// The item ID of a line that iPattern matches with its hour and minute in groups 1 and 2
// and the ID in group 3, as matched; none when the line's hour and block do not pass the
// filters. Raises "Unable to parse line" for a line the pattern does not match.
std::optional<QString> FilteredLineID(const QRegularExpression& iPattern, const QString& iLine,
    std::int32_t iWantedHour, std::int32_t iWantedBlock);

// A two-digit hour of a line as a number; EInvalidLine when it names no hour of a day.
std::int32_t HourOfDay(const QString& iDigits);

// Appends the item of a line of hour iHour (none when null). When the whole file loads
// (iWantedHour -1) and the line starts another hour than ioLastHour, the item starts hard at
// the full hour. ioLastHour becomes iHour.
void AddWithHourStart(IPlaylist& ioPlaylist, const Ref<IPlaylistItem>& iItem, std::int32_t iHour,
    std::int32_t iWantedHour, std::int32_t& ioLastHour);

// A hard start at the time of day iHour:iMinute, marked customized.
void SetHardStart(IPlaylistItem& ioItem, std::int32_t iHour, std::int32_t iMinute = 0);

// The fields of an item line: cut at tabs when the line has one, else at commas.
QStringList SplitItemLine(const QString& iLine);

// The time of day of a field "hh:mm" or "hh:mm:ss" (what follows is not read), and its hour
// into ioHour; nothing, and ioHour unchanged, when the field holds no such time.
std::optional<TDateTime> LineTimeOfDay(const QString& iField, std::int32_t& ioHour);

// The item type of a key (the type's name without its prefix); iDefault for none.
TPlaylistItemType ItemTypeOfKey(const QString& iKey, TPlaylistItemType iDefault);

// The file import tasks a text names; the factory's default tasks where it names none.
TFileImportTasks ImportTasksOf(IFactory* iFactory, const QString& iText);
