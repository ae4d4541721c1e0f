#pragma once

// A small stand-in for the text templates until their unit is built: expands the
// placeholders of the time T (core/TextTemplate.h) and of the item "%a" (artist) and "%b"
// (title); any other placeholder gives an empty value.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

class IInstanceData;
class IPlaylistItem;

QString ExpandTextTemplate(const QString& iTemplate, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, TDateTime iTime);
