/*
 * Reads the main window's settings from the configuration into one struct and writes back the few
 * that the window itself changes. Read passes a fallback for each value, so absent keys still give
 * a complete struct. EffectiveMonitor fits the stored monitor number to the screens that are
 * present.
 */
#include "gui/playout/mainform/MainFormSettings.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceAccess.h"

#include <algorithm>

namespace {

// The "gui" category is only read here; what WritePreferences stores goes to "preferences", under
// the same sections and keys that Read uses.
const QString kGuiCategory = QStringLiteral("gui");
const QString kMainWindowSection = QStringLiteral("MainWindow");
const QString kPreferencesCategory = QStringLiteral("preferences");

} // namespace

TMainFormSettings TMainFormSettings::Read(const Ref<IInstanceData>& iInstance)
{
    TMainFormSettings s;
    const Ref<IConfiguration> config = InstanceConfig(iInstance);
    // The callers pass the member's own initial value as the default, so a missing key leaves that
    // member as the struct initialized it.
    auto flag = [&](const char* iKey, bool iDefault) {
        return config->ReadOnOff(
            kGuiCategory, kMainWindowSection, QString::fromLatin1(iKey), iDefault);
    };
    s.RememberPosition = flag("RememberPosition", s.RememberPosition);
    s.StatusBar = flag("StatusBar", s.StatusBar);
    s.CloseConfirmation = flag("CloseConfirmation", s.CloseConfirmation);
    s.MinimizeToTray = flag("MinimizeToTray", s.MinimizeToTray);
    s.SmallIcons = flag("SmallIcons", s.SmallIcons);
    s.PlaylistTabs = flag("PlaylistTabs", s.PlaylistTabs);
    s.PlaylistsSideBySide = flag("PlaylistsSideBySide", s.PlaylistsSideBySide);
    // The default 0 is below the first monitor number, and EffectiveMonitor passes it on as 0.
    s.Monitor = config->ReadInteger(kGuiCategory, kMainWindowSection, QStringLiteral("Monitor"), 0);
    // Empty by default, in which case the presenter composes the caption itself.
    s.FullCaption
        = config->ReadString(kGuiCategory, kMainWindowSection, QStringLiteral("FullCaption"), {});
    s.ClockFormat = config->ReadString(
        kGuiCategory, QStringLiteral("General"), QStringLiteral("ClockFormat"), s.ClockFormat);
    s.BrowserInsertTarget = config->ReadInteger(
        kGuiCategory, QStringLiteral("General"), QStringLiteral("BrowserInsertTarget"), 0);
    const QString passwords = QStringLiteral("passwords");
    const QString section = QStringLiteral("Passwords");
    // Both passwords default to empty; for the shutdown password that means closing does not ask
    // for one.
    s.ConfigPassword = config->ReadPassword(passwords, section, QStringLiteral("Config"), {});
    s.ShutdownPassword = config->ReadPassword(passwords, section, QStringLiteral("Shutdown"), {});
    s.CartwallVisible = config->ReadOnOff(
        kPreferencesCategory, QStringLiteral("Cartwall"), QStringLiteral("Visible"), true);
    const TEnumTypeInfo& categories = EnumTypeInfo<TLogCategory>();
    // Walks the enum by number, so the log categories have to stay contiguous from lcInfo to
    // lcUnknown. The key is the enumerator's name, which ties stored settings to those names.
    for (int c = lcInfo; c <= lcUnknown; ++c) {
        const auto category = static_cast<TLogCategory>(c);
        const QString key = EnumValueToKey(&categories, c);
        // The set's initial content is the default: a category in it stays without a key and
        // leaves only when its key says off. Each pass touches just its own category, so changing
        // the set while reading it does not affect later defaults.
        if (config->ReadOnOff(kGuiCategory, QStringLiteral("LogStatusbar"), key,
                s.LogCategories.Contains(category)))
            s.LogCategories.Include(category);
        else
            s.LogCategories.Exclude(category);
    }
    // Here and for the browser width, -1 means that nothing is stored. WritePreferences skips
    // negative values, so handing the -1 back does not store it.
    s.CartwallHeight = config->ReadInteger(
        kPreferencesCategory, QStringLiteral("Cartwall"), QStringLiteral("Height"), -1);
    s.BrowserWidth = config->ReadInteger(
        kPreferencesCategory, QStringLiteral("MainForm"), QStringLiteral("BrowserWidth"), -1);
    return s;
}

void TMainFormSettings::WritePreferences(const Ref<IInstanceData>& iInstance,
    std::optional<bool> iCartwallVisible, int iBrowserWidth, int iCartwallHeight)
{
    const Ref<IConfiguration> config = InstanceConfig(iInstance);
    // No value means the visibility is left as stored, which differs from writing false.
    if (iCartwallVisible)
        config->WriteOnOff(kPreferencesCategory, QStringLiteral("Cartwall"),
            QStringLiteral("Visible"), *iCartwallVisible);
    // Zero is a real size and is written; only negative sizes are skipped.
    if (iBrowserWidth >= 0)
        config->WriteInteger(kPreferencesCategory, QStringLiteral("MainForm"),
            QStringLiteral("BrowserWidth"), iBrowserWidth);
    if (iCartwallHeight >= 0)
        config->WriteInteger(kPreferencesCategory, QStringLiteral("Cartwall"),
            QStringLiteral("Height"), iCartwallHeight);
}

int EffectiveMonitor(int iMonitor, int iScreenCount)
{
    // A result of 0 means no particular monitor, whether none was set or no screen is known.
    if (iMonitor < 1 || iScreenCount < 1)
        return 0;
    // A number beyond the last screen falls back to the last one: monitor 3 with two screens gives
    // 2, and monitor 1 stays 1.
    return std::min(iMonitor, iScreenCount);
}
