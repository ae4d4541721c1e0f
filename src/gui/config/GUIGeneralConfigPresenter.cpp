/*
 * Holds the general GUI settings as plain fields between the configuration and whoever edits them.
 * The constructor fills the fields and Save writes them all back under the same categories,
 * sections and keys, changed or not. The lists of locales and monitor entries are worked out on
 * request, and the option table is shared by load, save and display.
 */
#include "gui/config/GUIGeneralConfigPresenter.h"

#include "gui/config/SettingsCategories.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kMainWindow = QStringLiteral("MainWindow");
const QString kGeneral = QStringLiteral("General");
const QString kProgressBar = QStringLiteral("ProgressBar");

// The keys are stored in the section "MainWindow" beside "Monitor", so no row may use that name.
const TOptionKey kMainFormOptions[] = {
    { "RememberPosition", "Remember window size and position", true },
    { "StatusBar", "Show status bar", true },
    { "CloseConfirmation", "Show close confirmation if there are active players", true },
    { "MinimizeToTray", "Minimize to tray", false },
    { "SmallIcons", "Use small icons", false },
    { "PlaylistTabs", "Use separate tabs for playlists", false },
    { "PlaylistsSideBySide", "Side-by-side alignment of playlists", false },
};

} // namespace

TOptionTable TGUIGeneralConfigPresenter::MainFormOptions()
{
    return kMainFormOptions;
}

QStringList TGUIGeneralConfigPresenter::Locales(const QString& iLocaleFolder)
{
    // Offered first and without looking for a catalogue, so the list is never empty, even when the
    // folder doesn't exist.
    QStringList locales { QStringLiteral("en") };
    const QDir folder(iLocaleFolder);
    // Subfolders come sorted by name, and one counts only if it holds a catalogue file. With "de"
    // and "en" complete and "fr" lacking the file, the result is "en", "de": the check against the
    // list keeps "en" from appearing twice.
    for (const QString& language : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (QFileInfo::exists(
                folder.filePath(language + QStringLiteral("/LC_MESSAGES/quorvane.mo")))
            && !locales.contains(language))
            locales << language;
    return locales;
}

TGUIGeneralConfigPresenter::TGUIGeneralConfigPresenter(
    const Ref<IInstanceData>& iInstance, int iMonitorCount)
    : fInstance(iInstance)
    , fMonitorCount(std::max(0, iMonitorCount))
{
    IConfiguration& c = *fInstance->GetConfig();
    // Keeps the number within the entries MonitorEntries gives. With two monitors, a stored 3
    // becomes 2 and a stored -1 becomes 0. The count was raised to at least 0 above, as clamp
    // needs its lower bound not to exceed the upper one.
    Monitor
        = std::clamp(c.ReadInteger(kGuiConfigCategory, kMainWindow, QStringLiteral("Monitor"), 0),
            0, fMonitorCount);
    // Empty when nothing is stored, which keeps "no choice made" apart from a chosen "en".
    Locale = c.ReadString(kGuiConfigCategory, kGeneral, QStringLiteral("Locale"), {});
    ProgressBarUpdateInterval
        = c.ReadInteger(kGuiConfigCategory, kProgressBar, QStringLiteral("UpdateInterval"), 100);
    ClockFormat = c.ReadString(
        kGuiConfigCategory, kGeneral, QStringLiteral("ClockFormat"), QStringLiteral("tt"));
    Options = ReadOnOffOptions(c, kGuiConfigCategory, kMainWindow, kMainFormOptions);
}

QStringList TGUIGeneralConfigPresenter::MonitorEntries() const
{
    QStringList entries { _("Default") };
    // Starts at 1 because entry 0 is the default, so an entry's index equals the value of Monitor.
    // Two monitors give three entries.
    for (int m = 1; m <= fMonitorCount; ++m)
        entries << _("Maximize on monitor %1").arg(m);
    return entries;
}

void TGUIGeneralConfigPresenter::Save()
{
    IConfiguration& c = *fInstance->GetConfig();
    c.WriteInteger(kGuiConfigCategory, kMainWindow, QStringLiteral("Monitor"), Monitor);
    c.WriteString(kGuiConfigCategory, kGeneral, QStringLiteral("Locale"), Locale);
    c.WriteInteger(kGuiConfigCategory, kProgressBar, QStringLiteral("UpdateInterval"),
        ProgressBarUpdateInterval);
    c.WriteString(kGuiConfigCategory, kGeneral, QStringLiteral("ClockFormat"), ClockFormat);
    WriteOnOffOptions(c, kGuiConfigCategory, kMainWindow, kMainFormOptions, Options);
}
