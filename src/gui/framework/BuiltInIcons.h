#pragma once

// The program's icons by name ("category\name", lower case). Each is either an icon of
// the installed freedesktop theme under its theme name, or, where the theme has no fitting
// icon, a simple drawing of our own: a coloured badge with a short label. The table is in
// BuiltInIcons.cpp; every name the GUI asks the icon cache for is listed there.
// Constant tables; any thread.

#include <QByteArray>
#include <QString>
#include <QStringList>

class TIconTheme;

// Every built-in name, sorted.
QStringList BuiltInIconNames();
// The theme icon a built-in name stands for; empty for one of our own drawings and for an
// unknown name.
QString BuiltInIconThemeName(const QString& iKey);
// The SVG text of a built-in icon: the theme's file, else our own drawing. Empty for an
// unknown name or a theme icon the theme does not have.
QByteArray BuiltInIconSource(const QString& iKey, const TIconTheme& iTheme);
