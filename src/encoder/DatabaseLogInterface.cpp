/*
 * Writes each logging event to a database as one parameterised SQL statement and falls back to a
 * journal on disk when the connection is gone. DoLog drives it: BuildStatement makes the SQL and
 * its values, Queue picks the journal, waiting entries are replayed through Execute, and only then
 * does the new entry run. Keep is the one way into the journal, so a new entry lands behind those
 * already waiting.
 */
#include "encoder/DatabaseLogInterface.h"

#include "playlist/intf/ItemTextTemplate.h"

#include "core/BugReport.h"
#include "core/ClassAttributes.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentAttributes.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "platform/sql/ConnectionString.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace {

const QString kPasswordKey = QStringLiteral("Password");

} // namespace

const TClassInfo& TDatabaseLogInterface::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TDatabaseLogInterface, TBaseLogInterface>("TDatabaseLogInterface",
            Attributes(ClassIDAttribute("Database"), ClassDescriptionAttribute("SQL Database"),
                PersistentFields(
                    Field(&TDatabaseLogInterface::fURL, PersistentStringAttribute("URL", "")),
                    Field(&TDatabaseLogInterface::fStatement,
                        PersistentStringAttribute("Statement", "")))));
    return sInfo;
}

HRESULT TDatabaseLogInterface::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDatabaseLogInterface>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseLogInterface::QueryInterface(iIID, oObject);
}

QString TDatabaseLogInterface::GetURL()
{
    return ReadField(fURL);
}

void TDatabaseLogInterface::SetURL(const QString& iValue)
{
    UpdateFieldDefault(fURL, iValue);
}

QString TDatabaseLogInterface::GetStatement()
{
    return ReadField(fStatement);
}

void TDatabaseLogInterface::SetStatement(const QString& iValue)
{
    UpdateFieldDefault(fStatement, iValue);
}

QString TDatabaseLogInterface::GetDescription()
{
    return _("SQL Database");
}

void TDatabaseLogInterface::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    TBaseLogInterface::DoSetConfig(iConfig);
    // A statement present after the base call wins, so "StopStatement" is read only when there is
    // none. The scope is replaced only if that key gives text; with both empty it stays as the
    // base left it.
    if (!fStatement.isEmpty())
        return;
    fStatement = iConfig->ReadString(QStringLiteral("StopStatement"), QString());
    if (!fStatement.isEmpty())
        fScope = { lsoOnStop };
}

void TDatabaseLogInterface::BuildStatement(
    const QString& iStatement, const TValue& iValue, QString& oSQL, QStringList& oValues)
{
    // The plus signs, the character, the argument.
    static const QRegularExpression kPlaceholder(QStringLiteral("%(\\+*)(\\S)(?:\\{(.*?)\\})?"),
        QRegularExpression::DotMatchesEverythingOption);
    oSQL.clear();
    oValues.clear();
    // The end of the previous match; the text between matches is copied unchanged. "a=%x,
    // b=%++y{z}" becomes "a=:p1, b=:p2", with iValue called for (0, 'x', "") and (2, 'y', "z"). In
    // "%%" the second percent sign is the character, not an escape, while a percent sign before a
    // blank or at the end stays as text.
    qsizetype from = 0;
    auto match = kPlaceholder.globalMatch(iStatement);
    while (match.hasNext()) {
        const QRegularExpressionMatch m = match.next();
        oSQL += QStringView(iStatement).mid(from, m.capturedStart() - from);
        oValues.append(iValue(int(m.capturedLength(1)), m.captured(2).at(0), m.captured(3)));
        // The value is appended first, so the size is the 1-based number that Execute binds it
        // under.
        oSQL += QStringLiteral(":p%1").arg(oValues.size());
        from = m.capturedEnd();
    }
    oSQL += QStringView(iStatement).mid(from);
}

QString TDatabaseLogInterface::MaskPassword(const QString& iURL)
{
    QStringList parts;
    const TConnectionString params = TConnectionString::Parse(iURL);
    for (const auto& [key, value] : params.Pairs())
        parts.append(key + u'='
            + (key.compare(kPasswordKey, Qt::CaseInsensitive) == 0 ? QStringLiteral("*****")
                                                                   : value));
    return parts.join(u';');
}

QString TDatabaseLogInterface::QueueFilename()
{
    QString folder = fInstance ? fInstance->GetConfigFolder() : QString();
    if (folder.isEmpty())
        return {};
    folder.replace(u'\\', u'/');
    if (!folder.endsWith(u'/'))
        folder += u'/';
    // Named after where the entries go and what the output writes there, so that two
    // outputs keep journals of their own; the password stays out of the name's source, so
    // a new password keeps the journal.
    QStringList parts;
    const TConnectionString params = TConnectionString::Parse(fURL);
    // Keys are lowered, so "URL" and "url" give the same name, but the case of values counts.
    // Another statement or another value gives another file.
    for (const auto& [key, value] : params.Pairs())
        if (key.compare(kPasswordKey, Qt::CaseInsensitive) != 0)
            parts.append(key.toLower() + u'=' + value);
    parts.append(fStatement);
    const QByteArray hash
        = QCryptographicHash::hash(parts.join(u';').toUtf8(), QCryptographicHash::Sha256).toHex();
    return folder
        + QStringLiteral("LogQueue/Database-%1.queue").arg(QString::fromLatin1(hash.left(16)));
}

TDatabaseLogQueue* TDatabaseLogInterface::Queue()
{
    const QString filename = QueueFilename();
    if (filename.isEmpty())
        return nullptr;
    // A changed name drops only the object: the former file stays on disk and is found again if
    // the settings return to it. The pointer handed out belongs to fQueue and is valid until a
    // later call replaces it.
    if (!fQueue || fQueue->Filename() != filename)
        fQueue = std::make_unique<TDatabaseLogQueue>(filename, kQueueCapacity);
    return fQueue.get();
}

std::int32_t TDatabaseLogInterface::QueuedCount()
{
    TUpdateScope update(this);
    TDatabaseLogQueue* queue = Queue();
    const std::int32_t count = queue ? queue->Count() : 0;
    update.End();
    return count;
}

void TDatabaseLogInterface::LogToSystemLog(TLogCategory iCategory, const QString& iText)
{
    if (const Ref<ISystemLog> log = fInstance ? fInstance->GetSystemLog() : Ref<ISystemLog>())
        log->Log(iCategory, iText, {}, false);
}

void TDatabaseLogInterface::Keep(
    TDatabaseLogQueue& ioQueue, const TEntry& iEntry, const QString& iReason)
{
    // Appending comes first so that the count in the warning includes this entry. If the journal
    // is full, Append raises, no warning is written and the exception leaves DoLog.
    ioQueue.Append(iEntry);
    LogToSystemLog(lcWarning,
        _("Database log: the database cannot be reached (%1); %2 entries wait for it")
            .arg(iReason)
            .arg(ioQueue.Count()));
}

bool TDatabaseLogInterface::Execute(
    const SQLConnectionPtr& iConnection, const TEntry& iEntry, TDatabaseLogQueue* iQueue)
{
    try {
        const SQLStatementPtr statement = iConnection->PrepareStatement(iEntry.Statement);
        for (qsizetype i = 0; i < iEntry.Values.size(); ++i)
            statement->SetStringByName(QStringLiteral("p%1").arg(i + 1), iEntry.Values[i]);
        statement->ExecuteUpdatePrepared();
        return true;
    } catch (const std::exception&) {
        // The ping tells a lost connection from a refused statement: false asks the caller to keep
        // the entry, a rethrow reports the refusal. Without a journal there is nowhere to keep it,
        // so every failure is rethrown.
        if (iQueue && !iConnection->PingServer())
            return false;
        throw;
    }
}

void TDatabaseLogInterface::DoLog(const TInternalLoggingEvent& iEvent)
{
    const TLoggingEvent& e = iEvent.Event;
    TEntry entry;
    // The values are worked out before connecting, so an entry that has to wait carries those of
    // its own event, not those of the time it is finally written.
    BuildStatement(
        fStatement,
        [&](int iPlus, QChar iLetter, const QString& iArgument) {
            // Entry 0 starts at the event's own time less its duration, also when the
            // output is delayed.
            return ExpandUpcomingPlaceholder(iEvent.Items, fInstance, iPlus, iLetter, iArgument, 0,
                e.UniqueID, e.Timestamp, e.Duration);
        },
        entry.Statement, entry.Values);
    if (fInstance && fInstance->GetOptions().Contains(goDebugMode))
        LogToSystemLog(lcInfo, QStringLiteral("Database log: url=%1").arg(MaskPassword(fURL)));

    TDatabaseLogQueue* queue = Queue();
    SQLConnectionPtr connection;
    try {
        connection = CreateSQLConnection(fURL);
    } catch (const std::exception&) {
        if (!queue)
            throw;
        Keep(*queue, entry, CurrentExceptionText());
        return;
    }
    // A refused entry counts as done, and only a lost connection ends the loop. With five waiting,
    // the first written, the second refused and the connection lost at the third, done is 2: three
    // stay and the new entry becomes the fourth.
    if (queue && queue->Count() > 0) {
        QList<TEntry> waiting = queue->Entries();
        qsizetype done = 0;
        for (; done < waiting.size(); ++done) {
            try {
                if (!Execute(connection, waiting[done], queue))
                    break;
            } catch (const std::exception&) {
                // The database is there and refuses it: waiting longer does not help.
                LogToSystemLog(lcError,
                    _("Database log: a waiting entry was refused and is dropped: %1")
                        .arg(CurrentExceptionText()));
            }
        }
        waiting.remove(0, done);
        queue->Replace(waiting);
        // The new entry must not overtake those still waiting, so it is queued without being
        // tried.
        if (!waiting.isEmpty()) {
            Keep(*queue, entry, _("connection lost"));
            return;
        }
    }
    // False comes back only when a journal was passed in, so queue is not null here.
    if (!Execute(connection, entry, queue))
        Keep(*queue, entry, _("connection lost"));
}
