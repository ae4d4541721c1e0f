#pragma once

// The list-navigation commands that browsers and tool windows accept as command words.

#include <QString>
#include <QStringList>

enum TBrowserCommand {
    bcFocus,
    bcPrevious,
    bcNext,
    bcCursorUp,
    bcCursorDown,
    bcCursorLeft,
    bcCursorRight,
    bcSelect,
    bcDeselect,
    bcToggleSelect,
    bcShow,
    bcHide,
    bcShowHide,
    bcReload,
    bcInsert,
    bcInsertCursor,
    bcInsertNext,
    bcInsertTop,
    bcInsertBottom,
};
inline constexpr int BrowserCommandCount = bcInsertBottom + 1;

// The command word ("CURSOR UP", "SHOW/HIDE" ...).
QString GetNavigationCommandName(TBrowserCommand iCommand);

// The time display formats offered wherever a user picks how times are shown, in order.
QStringList TimeFormatList();
