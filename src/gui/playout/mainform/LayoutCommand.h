#pragma once

// The LAYOUT command words of the designed layout: "LAYOUT SET <name> <left> <top> <width>
// <height>", "LAYOUT MOVE <name> <left> <top>", "LAYOUT RESIZE <name> <width> <height>",
// "LAYOUT HIDE <name>", "LAYOUT SHOW <name>", "LAYOUT BRINGTOFRONT <name>" and
// "LAYOUT SENDTOBACK <name>". The whole text must match; numbers are non-negative decimal
// integers. The forms are tried in this order, and the first whose name is known acts; a
// number too large for the screen matches nothing. Nothing is written to the layout file.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

struct TLayoutCommand {
    enum TVerb { lvSet, lvMove, lvResize, lvHide, lvShow, lvBringToFront, lvSendToBack };
    TVerb Verb = lvSet;
    QString Name;
    int Values[4] = { 0, 0, 0, 0 };
};

std::optional<TLayoutCommand> ParseLayoutCommand(
    const QString& iText, const std::function<bool(const QString& iName)>& iKnown);
// Carries the command out on the named window.
void ApplyLayoutCommand(const TLayoutCommand& iCommand, QWidget* iWindow);
