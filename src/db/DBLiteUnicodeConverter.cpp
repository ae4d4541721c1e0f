/*
 * Works in three steps joined by two files: the shell dumps the old database to text, ConvertDump
 * rewrites that text, and a second shell run reads the result as its input and builds the new
 * database. Convert sets this order and stops at the first step that throws; RunShell turns a
 * nonzero exit code into an exception carrying the shell's error text.
 */
#include "db/DBLiteUnicodeConverter.h"

#include "core/QuorvaneTypes.h"
#include "core/TextEncoding.h"
#include "core/Translate.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

TDBLiteUnicodeConverter::TDBLiteUnicodeConverter(TLog iLog, QString iShell)
    : fLog(std::move(iLog))
    , fShell(std::move(iShell))
{
}

QString TDBLiteUnicodeConverter::OutputFileFor(const QString& iInput)
{
    const QFileInfo info(iInput);
    // completeBaseName cuts at the last dot only, so "/music/my.lib.db" becomes
    // "/music/my.lib.qvdb".
    return info.path() + u'/' + info.completeBaseName() + QStringLiteral(".qvdb");
}

void TDBLiteUnicodeConverter::RunShell(
    const QStringList& iArguments, const QString& iInputFile, const QString& iOutputFile)
{
    QProcess shell;
    if (!iInputFile.isEmpty())
        shell.setStandardInputFile(iInputFile);
    shell.setStandardOutputFile(iOutputFile.isEmpty() ? QProcess::nullDevice() : iOutputFile);
    shell.start(fShell, iArguments);
    // -1 means no time limit, as a large database may take long.
    shell.waitForFinished(-1);
    // A shell that could not be started still reports a normal exit with code 0, so its error is
    // tested too; a crash or a failed start gives -1.
    const int code
        = shell.exitStatus() == QProcess::NormalExit && shell.error() != QProcess::FailedToStart
        ? shell.exitCode()
        : -1;
    if (code != 0) {
        QString message
            = _("Error executing %1 %2. Exit code %3").arg(fShell, iArguments.join(u' ')).arg(code);
        const QString said = QString::fromLocal8Bit(shell.readAllStandardError()).trimmed();
        if (!said.isEmpty())
            message += u'\n' + said;
        throw EMessage(message);
    }
}

void TDBLiteUnicodeConverter::ConvertDump(QIODevice& iDump, QIODevice& ioUtf8)
{
    int lines = 0;
    while (!iDump.atEnd()) {
        QByteArray line = iDump.readLine();
        if (line.startsWith("CREATE VIEW v_items"))
            continue;
        // A last line without a line break gets one, or the first UPDATE below would be joined to
        // it.
        if (!line.endsWith('\n'))
            line += '\n';
        ioUtf8.write(AnsiToString(line).toUtf8());
        if (++lines % 500 == 0)
            fLog(_("%1 lines...").arg(lines));
    }
    ioUtf8.write("UPDATE playlist SET slot=strftime('%Y-%m-%d %H:%M:%f', slot);\n"
                 "UPDATE playlist_attributes SET slot=strftime('%Y-%m-%d %H:%M:%f', slot);\n");
}

void TDBLiteUnicodeConverter::Convert(const QString& iInput, const QString& iOutput)
{
    if (QFileInfo::exists(iOutput))
        throw EMessage(_("%1 already exists.").arg(iOutput));
    fLog(_("Conversion process started"));
    // Made 0700, and removed with everything in it when the conversion ends.
    QTemporaryDir folder;
    if (!folder.isValid())
        throw EMessage(_("Cannot create a temporary folder: %1").arg(folder.errorString()));
    const QString dump = folder.filePath(QStringLiteral("quorvanedb-dump.txt"));
    const QString utf8 = folder.filePath(QStringLiteral("quorvanedb-dump-unicode.txt"));
    fLog(_("Creating text dump of %1 to %2").arg(iInput, dump));
    RunShell({ iInput, QStringLiteral(".dump") }, QString(), dump);
    fLog(_("Converting dump from  %1 to %2").arg(dump, utf8));
    {
        // The block closes both files before the shell reads the converted dump.
        QFile in(dump);
        QFile out(utf8);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
            throw EMessage(_("Cannot convert %1 to %2").arg(dump, utf8));
        ConvertDump(in, out);
        if (!out.flush())
            throw EMessage(_("Cannot write %1").arg(utf8));
    }
    fLog(_("Creating %1 from %2").arg(iOutput, utf8));
    try {
        RunShell({ iOutput }, utf8, QString());
    } catch (...) {
        // No half-made database is left in the output's place.
        QFile::remove(iOutput);
        throw;
    }
    fLog(_("Finished"));
}
