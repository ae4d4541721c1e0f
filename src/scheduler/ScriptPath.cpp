/*
 * Turns a script name into a canonical path in steps that each raise on failure: the folder is
 * resolved first, then the name is normalised and joined to it, then the result is resolved and
 * compared with the folder.
 */
#include "scheduler/ScriptPath.h"

#include "core/Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString ResolveScriptPath(const QString& iScriptFolder, const QString& iName)
{
    if (iScriptFolder.isEmpty())
        throw Exception(
            QStringLiteral("No script folder is configured; the script \"%1\" is not run")
                .arg(iName));
    const QString folder = QFileInfo(iScriptFolder).canonicalFilePath();
    if (folder.isEmpty())
        throw Exception(
            QStringLiteral("The script folder \"%1\" does not exist").arg(iScriptFolder));
    QString name = iName;
    // Must come before the drive test, whose pattern knows only forward slashes: "C:\Jobs\a.txt"
    // becomes "C:/Jobs/a.txt" and then "a.txt".
    name.replace(u'\\', u'/');
    static const QRegularExpression sDrive(QStringLiteral("^[A-Za-z]:/"));
    if (sDrive.match(name).hasMatch())
        name = QFileInfo(name).fileName();
    const QString candidate = QDir::isAbsolutePath(name) ? name : folder + u'/' + name;
    const QString path = QFileInfo(candidate).canonicalFilePath();
    if (path.isEmpty())
        throw Exception(QStringLiteral("The script \"%1\" was not found").arg(iName));
    // The added slash keeps a sibling out: with folder "/s/run", "/s/run2/a" does not pass.
    if (!path.startsWith(folder + u'/') || !QFileInfo(path).isFile())
        throw Exception(
            QStringLiteral("The script \"%1\" lies outside the script folder \"%2\"; it is not run")
                .arg(iName, folder));
    return path;
}
