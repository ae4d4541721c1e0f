#pragma once

// TSystemLogConfigPresenter: what the page "Miscellaneous\System Log" edits: a copy of the
// system log's settings (the daily archive: on or off, its folder, empty for the default
// one, and the categories it keeps) and the list of further destinations. Apply hands the
// copy to the system log (the entry limit unchanged); Save writes category "systemlog",
// section "SystemLog": "Limit", "FileLogEnabled", "FileLogFolder", "FileLogCategories"
// ("All", "-" or the keys joined by ","), then the destinations as the numbered sections
// "SystemLogInterface0", ... Without the system log service the page shows its defaults.
// Main thread only.

#include "app/SystemLogIntf.h"

class IConfigObjectList;
class IInstanceData;

class TSystemLogConfigPresenter {
public:
    explicit TSystemLogConfigPresenter(const Ref<IInstanceData>& iInstance);

    TSystemLogSettings Settings;
    // The folder the archive goes to while none is set.
    QString DefaultFolder() const;
    // The destinations, or null.
    Ref<IConfigObjectList> Destinations() const;
    static QString CategoriesText(TLogCategories iCategories);

    void Apply();
    void Save();

private:
    Ref<IInstanceData> fInstance;
    Ref<ISystemLogService> fLog;
};
