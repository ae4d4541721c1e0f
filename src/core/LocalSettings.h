#pragma once

// The local settings: "LocalSettings.ini" next to the program file lets an installation
// override a few start-up settings per program version, edition, computer and source
// branch. The file is read once, on the first lookup (or by an explicit load at start-up);
// its sections are merged in this order, a later one overriding an earlier one:
// "Default", "All", "<major>", "<major>.<minor>", the edition, the edition with the major
// version, the edition with major and minor version, the computer name, and the branch
// named by ".git/HEAD" next to the program.
//
// Lookups may come from any thread; the merged values never change after loading.

#include <QString>

// The edition name used in section names.
inline constexpr const char* LocalSettingsEdition = "K&V STROVEL";
// The name of the file next to the program.
inline constexpr const char* LocalSettingsFileName = "LocalSettings.ini";

// The computer's name up to its first dot, taken once.
QString LocalHostName();
// The first two numbers of the program version.
int LocalMajorVersion();
int LocalMinorVersion();

// Reads "LocalSettings.ini" from the folder of the program file (once; later calls do
// nothing).
void LoadLocalSettings();
// Replaces the merged values by those of "LocalSettings.ini" (and ".git/HEAD") in iFolder.
// A missing file leaves no values. For start-up code that knows its folder, and for tests.
void LoadLocalSettingsFrom(const QString& iFolder);

// The value stored for iKey (names without regard to case), else iDefault; then "$RELEASE",
// "$MAJORRELEASE" and "$HOSTNAME" are replaced in the result (exact case, every occurrence).
QString ExpandLocalSettingsValue(const QString& iKey, const QString& iDefault = QString());
// ExpandLocalSettingsValue with a trailing path delimiter added when the result is not empty.
QString ExpandLocalSettingsPath(const QString& iKey, const QString& iDefault = QString());
// The file alias of a configuration category ("ConfigAlias_" + category; default the
// category itself).
QString GetConfigAlias(const QString& iCategory);
// The full file name a configuration category is redirected to ("ConfigRedirect_" +
// category; default empty).
QString GetConfigRedirect(const QString& iCategory);

// Replaces the placeholders in iText as the lookups do.
QString ExpandLocalSettingsPlaceholders(const QString& iText);
