#pragma once

// The icons of a button set: one icon per key of an enumeration, named by the lower-case
// image prefix, a backslash and the lower-case key ("mixeditor\jumpprevious"). Icons come
// from the icon source installed with SetIconSource; without one, from the program's SVG
// icon collection (TSVGCache::Program, a user's file before ours). A name that nothing
// resolves gives a null icon. Disabled buttons draw their icon greyed by Qt,
// and icons scale with the display. Main thread only.

#include <QIcon>
#include <QList>
#include <QStringList>

#include <functional>

using TIconSource = std::function<QIcon(const QString& iName)>;

// Replaces the icon source; an empty function restores the built-in lookup.
void SetIconSource(TIconSource iSource);
QIcon FindIcon(const QString& iName);
// One icon per key, in key order.
QList<QIcon> CreateEnumImageList(const QStringList& iKeys, const QString& iPrefix);
