#pragma once

// A small stand-in for the text templates until their unit is built: expands the
// placeholders of the time T ("%Y" year, "%y" two-digit year, "%M" month, "%D" day, "%h"
// hour, "%m" minute, "%s" second), "%%", "%t", "%r", "%n", and of the item "%a" (artist)
// and "%b" (title); "%^x" gives the value in upper case. Any other placeholder gives an
// empty value; a "%" at the end or before a blank stays as it is. A value is never
// expanded again.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

class IInstanceData;
class IPlaylistItem;

QString ExpandTextTemplate(const QString& iTemplate, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, TDateTime iTime);
