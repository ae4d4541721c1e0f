/*
 * Builds one flat table of settings from the ini sections that fit this program, computer and
 * branch, and answers lookups from it. A lookup first makes sure the table is loaded, copies the
 * value out under a shared lock and expands the placeholders in that copy. Both loaders read the
 * file before they take the exclusive lock, so readers wait only while the table is swapped.
 * Whichever loader runs first must spend the once-flag, or a later lookup would overwrite a table
 * that was loaded explicitly.
 */
#include "core/LocalSettings.h"

#include "core/MemIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>

#include <mutex>
#include <shared_mutex>
#include <utility>

#ifndef QUORVANE_CORE_VERSION_MAJOR
#define QUORVANE_CORE_VERSION_MAJOR 0
#endif
#ifndef QUORVANE_CORE_VERSION_MINOR
#define QUORVANE_CORE_VERSION_MINOR 0
#endif

namespace {

// The merged name/value lines, unsorted, names matched without regard to case.
using TValues = QList<std::pair<QString, QString>>;

struct TState {
    std::shared_mutex Lock;
    TValues Values;
    std::once_flag Loaded;
};

TState& State()
{
    // Built on the first call, so that it exists even for a caller that runs during static
    // initialisation.
    static TState state;
    return state;
}

qsizetype IndexOfName(const TValues& iValues, const QString& iName)
{
    for (qsizetype i = 0; i < iValues.size(); ++i)
        if (iValues.at(i).first.compare(iName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void MergeSection(TValues& ioValues, const TMemIniFile& iIni, const QString& iSection)
{
    for (const auto& [name, value] : iIni.ReadSectionValues(iSection)) {
        if (name.isEmpty())
            continue;
        const qsizetype i = IndexOfName(ioValues, name);
        // An empty value takes the name back out: after "Port=80" in "Default", a "Port=" in "All"
        // leaves no entry, and a lookup answers its own default again.
        if (value.isEmpty()) {
            if (i >= 0)
                ioValues.removeAt(i);
        } else if (i >= 0) {
            ioValues[i].second = value;
        } else {
            ioValues.append({ name, value });
        }
    }
}

// The branch named by the first line of ".git/HEAD" in iFolder, empty when there is none.
QString GitBranch(const QString& iFolder)
{
    QFile head(iFolder + ".git/HEAD");
    if (!head.open(QIODevice::ReadOnly))
        return {};
    QString line = QString::fromUtf8(head.readLine());
    while (line.endsWith(u'\n') || line.endsWith(u'\r'))
        line.chop(1);
    static const QString prefix = QStringLiteral("ref: refs/heads/");
    // A detached HEAD holds a bare commit hash instead of a reference and so counts as no branch.
    if (!line.startsWith(prefix))
        return {};
    return line.mid(prefix.size());
}

TValues ReadValues(const QString& iFolder)
{
    TValues values;
    QString folder = iFolder;
    // An empty folder gets no slash, which would turn the file name into one in the root
    // directory.
    if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    const QString fileName = folder + LocalSettingsFileName;
    if (!QFileInfo::exists(fileName))
        return values;
    TMemIniFile ini(fileName);
    const int major = LocalMajorVersion();
    const int minor = LocalMinorVersion();
    const QString edition = QString::fromUtf8(LocalSettingsEdition);
    const QStringList sections = {
        QStringLiteral("Default"),
        QStringLiteral("All"),
        QString::number(major),
        QStringLiteral("%1.%2").arg(major).arg(minor),
        edition,
        QStringLiteral("%1 %2").arg(edition).arg(major),
        QStringLiteral("%1 %2.%3").arg(edition).arg(major).arg(minor),
        LocalHostName(),
    };
    for (const QString& s : sections)
        MergeSection(values, ini, s);
    const QString branch = GitBranch(folder);
    if (!branch.isEmpty())
        MergeSection(values, ini, branch);
    return values;
}

QString ProgramFolder()
{
    // Linux links this entry to the running executable, so the folder does not depend on the
    // working directory.
    const QFileInfo exe(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    return exe.absolutePath();
}

} // namespace

QString LocalHostName()
{
    static const QString name = [] {
        QString host = QSysInfo::machineHostName();
        const qsizetype dot = host.indexOf(u'.');
        if (dot >= 0)
            host.truncate(dot);
        return host;
    }();
    return name;
}

int LocalMajorVersion()
{
    return QUORVANE_CORE_VERSION_MAJOR;
}

int LocalMinorVersion()
{
    return QUORVANE_CORE_VERSION_MINOR;
}

void LoadLocalSettings()
{
    // Threads that arrive during the load wait here until it is done, so that none looks up values
    // before they are stored.
    std::call_once(State().Loaded, [] {
        TValues values;
        try {
            values = ReadValues(ProgramFolder());
        } catch (const Exception&) {
            // An unreadable file counts as none: every lookup answers its default.
        }
        std::unique_lock lock(State().Lock);
        State().Values = std::move(values);
    });
}

void LoadLocalSettingsFrom(const QString& iFolder)
{
    // Spends the flag without loading anything, after waiting for a load already running; the next
    // lookup finds it spent and keeps the values stored below.
    std::call_once(State().Loaded, [] {});
    // Read before the lock is taken: if this throws, the earlier values stay.
    TValues values = ReadValues(iFolder);
    std::unique_lock lock(State().Lock);
    State().Values = std::move(values);
}

QString ExpandLocalSettingsPlaceholders(const QString& iText)
{
    QString result = iText;
    // "$RELEASE" cannot match inside "$MAJORRELEASE", where the "$" stands before "MAJOR", so this
    // step leaves the longer name whole for the next one. Version 3.2 gives "3.2" here and "3"
    // there.
    result.replace(QStringLiteral("$RELEASE"),
        QStringLiteral("%1.%2").arg(LocalMajorVersion()).arg(LocalMinorVersion()));
    result.replace(QStringLiteral("$MAJORRELEASE"), QString::number(LocalMajorVersion()));
    result.replace(QStringLiteral("$HOSTNAME"), LocalHostName());
    return result;
}

QString ExpandLocalSettingsValue(const QString& iKey, const QString& iDefault)
{
    LoadLocalSettings();
    QString value = iDefault;
    {
        std::shared_lock lock(State().Lock);
        const qsizetype i = IndexOfName(State().Values, iKey);
        if (i >= 0)
            value = State().Values.at(i).second;
    }
    return ExpandLocalSettingsPlaceholders(value);
}

QString ExpandLocalSettingsPath(const QString& iKey, const QString& iDefault)
{
    QString result = ExpandLocalSettingsValue(iKey, iDefault);
    if (!result.isEmpty() && !result.endsWith(u'/') && !result.endsWith(u'\\'))
        result += u'/';
    return result;
}

QString GetConfigAlias(const QString& iCategory)
{
    return ExpandLocalSettingsValue(QStringLiteral("ConfigAlias_") + iCategory, iCategory);
}

QString GetConfigRedirect(const QString& iCategory)
{
    return ExpandLocalSettingsValue(QStringLiteral("ConfigRedirect_") + iCategory, QString());
}
