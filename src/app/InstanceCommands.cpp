/*
 * Turns a queued message into an action on the host. ProcessInstanceMessage picks by message type
 * and hands the text of an "EXECUTE" message to ExecuteInstanceCommand, which compares exact texts
 * first and then tries patterns. An action list's file name goes through ResolveConfigFolderFile
 * before the host loads it. No state is kept here: what is read or changed belongs to the host,
 * and errors leave as exceptions.
 */
#include "app/InstanceCommands.h"

#include "app/actions/ActionsIntf.h"
#include "core/CoreErrors.h"
#include "core/Translate.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <limits>

namespace {

// Compares text only, so both paths must be absolute, cleaned and written with forward slashes.
// The folder itself does not count as inside.
bool IsInside(const QString& iFolder, const QString& iPath)
{
    if (iPath == iFolder)
        return false;
    // The slash keeps siblings out: for "/srv/config", the path "/srv/config2/a" does not start
    // with "/srv/config/".
    const QString prefix = iFolder.endsWith(u'/') ? iFolder : iFolder + u'/';
    return iPath.startsWith(prefix);
}

// The path with its links resolved: the deepest part of it that exists made canonical,
// the rest (which cannot hold links) appended. Empty when that part is a link that leads
// nowhere, since where it would lead cannot be checked.
QString RealPath(const QString& iPath)
{
    QString existing = iPath;
    QString rest;
    // Climbs one level per round. With only "/cfg" existing, "/cfg/a/b.txt" gives the rest
    // "b.txt", then "a/b.txt", and the result is the canonical "/cfg" plus "/a/b.txt".
    for (;;) {
        const QFileInfo info(existing);
        if (info.exists()) {
            const QString real = info.canonicalFilePath();
            return rest.isEmpty() || real.isEmpty() ? real : real + u'/' + rest;
        }
        // exists() follows links, so a link that gets here has no target.
        if (info.isSymLink())
            return {};
        const QString parent = info.path();
        if (parent == existing || parent.isEmpty())
            return {};
        rest = rest.isEmpty() ? info.fileName() : info.fileName() + u'/' + rest;
        existing = parent;
    }
}

void RefusePath(const QString& iFileName)
{
    throw EPathOutsideFolder(
        _("The action list \"%1\" lies outside the configuration folder.").arg(iFileName));
}

} // namespace

QString ResolveConfigFolderFile(const QString& iConfigFolder, const QString& iFileName)
{
    const QString folder = QDir::cleanPath(QDir(iConfigFolder).absolutePath());
    QString name = iFileName;
    name.replace(u'\\', u'/');
    // Cleaning folds ".." before the comparison: "sub/../../x" under "/srv/config" becomes
    // "/srv/x" and is refused.
    const QString path = QDir::cleanPath(QDir::isAbsolutePath(name) ? name : folder + u'/' + name);
    if (!IsInside(folder, path))
        RefusePath(iFileName);
    // A link inside the folder must not lead out of it either, also on the way to a file
    // that does not exist (yet).
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    // Both sides are canonical, since the configuration folder may itself be reached through a
    // link. An empty RealPath is not inside, so it is refused too.
    if (!realFolder.isEmpty() && !IsInside(realFolder, RealPath(path)))
        RefusePath(iFileName);
    return path;
}

bool ExecuteInstanceCommand(IInstanceCommandHost& iHost, const QString& iCommand)
{
    static const QRegularExpression kSystemLog(
        QStringLiteral("^SYSTEMLOG\\s+(.*)$"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression kRunActionList(
        QStringLiteral("^RUNACTIONLIST\\s+(.*)$"), QRegularExpression::DotMatchesEverythingOption);
    // Takes digits only, so a signed number does not match; text after the digits is ignored.
    static const QRegularExpression kFreezeTimeout(QStringLiteral("^FREEZETIMEOUT\\s+([0-9]+)"));

    if (iCommand == QLatin1String("ON AIR")) {
        iHost.SetOnAir(true);
        return true;
    }
    if (iCommand == QLatin1String("OFF AIR")) {
        iHost.SetOnAir(false);
        return true;
    }
    if (iCommand == QLatin1String("ON/OFF AIR")) {
        iHost.SetOnAir(!iHost.GetOnAir());
        return true;
    }
    QRegularExpressionMatch match = kSystemLog.match(iCommand);
    if (match.hasMatch()) {
        if (Ref<ISystemLog> log = iHost.GetSystemLog())
            log->Log(lcInfo, match.captured(1), {}, false);
        // The command counts as handled even when there is no system log.
        return true;
    }
    match = kRunActionList.match(iCommand);
    if (match.hasMatch()) {
        const QString file = ResolveConfigFolderFile(iHost.GetConfigFolder(), match.captured(1));
        Ref<IActionList> list = iHost.LoadActionList(file);
        if (list)
            list->ExecuteAsync(0, 0);
        return true;
    }
    match = kFreezeTimeout.match(iCommand);
    if (match.hasMatch()) {
        const QString digits = match.captured(1);
        bool ok = false;
        const qlonglong seconds = digits.toLongLong(&ok);
        // Covers digits too long for 64 bits (ok is false) as well as numbers above 2147483647.
        if (!ok || seconds > std::numeric_limits<std::int32_t>::max())
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(digits));
        // Beyond about 24 days the milliseconds no longer fit; the longest time-out is kept.
        const qlonglong milliseconds
            = qMin<qlonglong>(seconds * 1000, std::numeric_limits<std::int32_t>::max());
        // 2147483 seconds still pass as 2147483000 milliseconds; 2147484 seconds become
        // 2147483647.
        iHost.SetFreezeTimeout(static_cast<std::int32_t>(milliseconds));
        if (Ref<ISystemLog> log = iHost.GetSystemLog())
            log->Log(lcDebug, QStringLiteral("FreezeTimeout set to %1").arg(seconds), {}, false);
        return true;
    }
    return false;
}

void ProcessInstanceMessage(IInstanceCommandHost& iHost, const Ref<IBaseMessage>& iMessage)
{
    if (!iMessage)
        return;
    const QString type = iMessage->GetMessageType();
    if (type == QLatin1String("EXECUTE")) {
        if (iMessage->GetDataCount() > 0)
            ExecuteInstanceCommand(iHost, iMessage->GetData(0).toString());
    } else if (type == QLatin1String("MESSAGE_RECEIVED")) {
        QVariantList data;
        // Missing values go out as null variants, so observers get three entries even from a
        // shorter message.
        for (std::int32_t i = 0; i < 3; ++i)
            data.append(i < iMessage->GetDataCount() ? iMessage->GetData(i) : QVariant());
        iHost.BroadcastInstanceMessage(QStringLiteral("NETWORKMSG"), data);
    }
}
