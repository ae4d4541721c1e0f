/*
 * Supplies table rows of an Access file by running mdb-export and parsing its CSV output.
 * GetDBTableRowSource returns the source set by SetDBTableRowSource or, if none is set, a new
 * TMDBToolsRowSource; a lock guards that shared setting. ReadTable runs the program to its end and
 * passes the output to ParseExport.
 */
#include "db/transfer/MDBToolsRowSource.h"

#include "core/DelimitedText.h"
#include "core/Exception.h"
#include "core/Translate.h"

#include <QProcess>
#include <QStandardPaths>

#include <mutex>

namespace {

std::mutex gRowSourceLock;
Ref<IDBTableRowSource> gRowSource;

// Long enough for a catalogue of many thousand rows on a slow disk.
constexpr int kMDBExportTimeoutMs = 120000;

} // namespace

void SetDBTableRowSource(const Ref<IDBTableRowSource>& iSource)
{
    // Declared before the lock, so it is destroyed after the unlock: the old source's destructor
    // never runs while the lock is held.
    Ref<IDBTableRowSource> previous;
    const std::lock_guard lock(gRowSourceLock);
    previous = std::move(gRowSource);
    gRowSource = iSource;
}

Ref<IDBTableRowSource> GetDBTableRowSource()
{
    {
        const std::lock_guard lock(gRowSourceLock);
        if (gRowSource)
            return gRowSource;
    }
    return Ref<IDBTableRowSource>(new TMDBToolsRowSource);
}

HRESULT TMDBToolsRowSource::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBTableRowSource>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TInterfacedObject::QueryInterface(iIID, oObject);
}

QList<TDBTableRow> TMDBToolsRowSource::ParseExport(const QByteArray& iOutput)
{
    const QString text = QString::fromUtf8(iOutput);
    TDelimitedTextReader reader(text);
    QStringList names;
    QList<TDBTableRow> rows;
    if (!reader.Next(names))
        return rows;
    QStringList fields;
    while (reader.Next(fields)) {
        if (fields.isEmpty())
            continue;
        TDBTableRow row;
        // Pairs names and fields up to the shorter of the two lists. An empty field gets no entry,
        // so a null column is absent from the row: names A,B with the record 1, give a row with A
        // alone.
        for (qsizetype i = 0; i < names.size() && i < fields.size(); ++i)
            if (!fields[i].isEmpty())
                row.insert(names[i], fields[i]);
        rows << row;
    }
    return rows;
}

QList<TDBTableRow> TMDBToolsRowSource::ReadTable(const QString& iFilename, const QString& iTable)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("mdb-export"));
    if (program.isEmpty())
        throw Exception(_("Cannot read the Access file %1: the program \"mdb-export\" of the "
                          "mdbtools is not installed.")
                            .arg(iFilename));
    QProcess process;
    process.setProgram(program);
    // Dates as ISO texts; "--" ends the options, so that a file named like one is a file.
    process.setArguments({ QStringLiteral("-D"), QStringLiteral("%Y-%m-%d %H:%M:%S"),
        QStringLiteral("--"), iFilename, iTable });
    process.start();
    // QProcess collects the output while waiting, so a large table does not block the program on a
    // full pipe. On failure or after two minutes the process is killed and waited for, so that
    // none is left running.
    if (!process.waitForStarted() || !process.waitForFinished(kMDBExportTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        throw Exception(
            _("Cannot read the Access file %1: %2").arg(iFilename, process.errorString()));
    }
    // A program that ran but failed reports its reason on standard error, which goes into the
    // message; partial output is never parsed.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw Exception(_("Cannot read the table %1 of the Access file %2: %3")
                            .arg(iTable, iFilename,
                                QString::fromLocal8Bit(process.readAllStandardError()).trimmed()));
    return ParseExport(process.readAllStandardOutput());
}
