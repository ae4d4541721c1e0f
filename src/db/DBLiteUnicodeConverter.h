#pragma once

// The conversion of a local database file of the old format (".db", its texts in the
// ANSI code page) into a file of the current one (".qvdb"), through the SQLite shell: a
// text dump of the old file, every line of it converted to UTF-8 but the old item view's
// ("CREATE VIEW v_items..."), two statements that give the playlists' slots the
// current time form, and the new file made from that. The shell is started with an
// argument list (never through a command interpreter); the dumps live in a private
// folder of their own that is removed at the end, whatever happens. Each step is told to
// the log. Any thread.

#include <QString>

#include <functional>

class QIODevice;

class TDBLiteUnicodeConverter {
public:
    using TLog = std::function<void(const QString& iLine)>;

    // iShell: the SQLite shell to run ("sqlite3", found on the search path).
    explicit TDBLiteUnicodeConverter(TLog iLog, QString iShell = QStringLiteral("sqlite3"));

    // The output file of an input: the name with the extension ".qvdb".
    static QString OutputFileFor(const QString& iInput);
    // Raises EMessage on failure: "Error executing %s %s. Exit code %d" for the shell. An
    // existing output file is refused; the caller asks first and removes it.
    void Convert(const QString& iInput, const QString& iOutput);
    // The dump's lines from ANSI to UTF-8 without the item view, with the two slot
    // statements appended; a line count is logged every 500 lines.
    void ConvertDump(QIODevice& iDump, QIODevice& ioUtf8);

private:
    void RunShell(
        const QStringList& iArguments, const QString& iInputFile, const QString& iOutputFile);

    TLog fLog;
    QString fShell;
};
