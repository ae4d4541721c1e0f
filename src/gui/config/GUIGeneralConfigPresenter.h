#pragma once

// TGUIGeneralConfigPresenter: what the page "GUI\General" edits in the GUI configuration:
// the monitor the main window is maximized on (0 = the default placement; a stored
// number beyond the monitors there are selects the last), the language of the texts (the
// offered codes are "en" and those with a catalogue of the program below the locale
// folder; any text is kept as typed), the global progress bar's update interval, the
// clock format and the main window's options. Save writes them in that order. Main
// thread only.

#include "gui/config/OptionTable.h"

#include "core/Interface.h"

#include <QStringList>

class IInstanceData;

class TGUIGeneralConfigPresenter {
public:
    static TOptionTable MainFormOptions();
    // "en", then the languages with a catalogue of the domain below iLocaleFolder.
    static QStringList Locales(const QString& iLocaleFolder);

    TGUIGeneralConfigPresenter(const Ref<IInstanceData>& iInstance, int iMonitorCount);

    // "Default", then "Maximize on monitor %d" per monitor.
    QStringList MonitorEntries() const;

    int Monitor = 0;
    QString Locale;
    int ProgressBarUpdateInterval = 100;
    QString ClockFormat;
    TOptionValues Options;

    void Save();

private:
    Ref<IInstanceData> fInstance;
    int fMonitorCount;
};
