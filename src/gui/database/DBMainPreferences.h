#pragma once

// TDBMainPreferences: the per-user settings of the database program's main window, kept
// per database in the configuration category "preferences", section "DBMain <database
// ID>": how a double-click acts ("DoubleClickMode": "Edit", "PFL", "InsertPlaylist",
// "InsertPlayout"; empty for the properties), how the item list colours its rows
// ("ShowItemColors": "Row", "FirstColumn", "Off"), whether a folder lists its subfolders'
// items ("RecursiveFolders"), the search mode ("SearchMode": "Search" or "Filter") and
// whether the playlist's timing waits for hard and soft fixed-time items
// ("FixedTimeHardWait", "FixedTimeSoftWait"). The item list's header layout lives in the
// section "DBMainLibrary <database ID>". Read when the window is made, written when it
// goes. Main thread only.

#include "gui/database/common/DBItemTreeView.h"

#include "core/Interface.h"

#include <QString>

class IConfiguration;

struct TDBMainPreferences {
    QString DoubleClickMode;
    TShowItemColors ShowItemColors = sicOff;
    bool RecursiveFolders = false;
    QString SearchMode = QStringLiteral("Search");
    bool FixedTimeHardWait = true;
    bool FixedTimeSoftWait = false;

    static const QString& Category();
    static QString Section(const QString& iDatabaseID);
    static QString LibraryHeaderSection(const QString& iDatabaseID);
    // The stored key of a colouring and back; an unknown key reads as sicOff.
    static QString ShowItemColorsKey(TShowItemColors iValue);
    static TShowItemColors ShowItemColorsOfKey(const QString& iKey);

    // The defaults where nothing is stored.
    static TDBMainPreferences Read(const Ref<IConfiguration>& iConfig, const QString& iDatabaseID);
    void Write(const Ref<IConfiguration>& iConfig, const QString& iDatabaseID) const;
};
