#pragma once

// An ini file held completely in memory: ordered sections of ordered key=value lines,
// section and key names matched without regard to letter case.
//
// Reading takes the encoding from the byte-order mark (UTF-8, UTF-16 LE/BE; without a
// mark the legacy code page windows-1252), trims every line, drops empty lines, comment
// lines (";") and lines before the first section, and trims key and value around "=".
// Writing produces UTF-8 with a byte-order mark and CR LF line ends: each section as its
// name in square brackets, its lines, and one empty line. A file is written to a temporary
// file beside it, which is then renamed over the old one, so a failed write never leaves a
// partial file in its place.
//
// The object itself is not thread-safe; its owner guards it.

#include "core/Exception.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <utility>

// A file of an ini file could not be read or written.
class EIniFileError : public Exception {
public:
    using Exception::Exception;
};

class TMemIniFile {
public:
    struct TLine {
        QString Key;
        QString Value;
        bool HasValue = true; // false for a line without "=" (kept as it stood)
    };
    struct TSection {
        QString Name;
        QList<TLine> Lines;
    };

    // An empty file object without a file name.
    TMemIniFile() = default;
    // Reads iFileName when it exists (else starts empty); raises EIniFileError when the
    // file exists but cannot be read.
    explicit TMemIniFile(const QString& iFileName);
    virtual ~TMemIniFile() = default;

    TMemIniFile(const TMemIniFile&) = delete;
    TMemIniFile& operator=(const TMemIniFile&) = delete;

    const QString& FileName() const { return fFileName; }

    // Replaces the content by the parsed text of iData (encoding from its byte-order mark).
    void SetBytes(const QByteArray& iData);
    // The stored form: UTF-8 with byte-order mark, CR LF.
    QByteArray GetBytes() const;
    // Replaces the content by the parsed lines of iText.
    void SetText(const QString& iText);

    // Writes the whole content to FileName() through a temporary file; raises EIniFileError.
    void UpdateFile();

    bool SectionExists(const QString& iSection) const;
    bool ValueExists(const QString& iSection, const QString& iKey) const;
    // The value of the first line named iKey in the section, iDefault when absent.
    QString ReadString(const QString& iSection, const QString& iKey, const QString& iDefault) const;
    // Replaces the value of the first line named iKey, or appends the line (creating the
    // section at the end when needed).
    virtual void WriteString(const QString& iSection, const QString& iKey, const QString& iValue);
    // Removes the section; whether it existed.
    virtual bool EraseSection(const QString& iSection);
    // Removes the first line named iKey from the section; whether there was one.
    virtual bool DeleteKey(const QString& iSection, const QString& iKey);
    void Clear();

    // Section names in file order.
    QStringList ReadSections() const;
    // The key names of a section in file order (lines without "=" left out).
    QStringList ReadSection(const QString& iSection) const;
    // The key=value lines of a section in file order (lines without "=" left out).
    QList<std::pair<QString, QString>> ReadSectionValues(const QString& iSection) const;

    // Writes iData to iFileName through a temporary file of a unique name in the same
    // folder (iFileName + TemporaryFileMark + six characters), renamed into place after it
    // has been written and synced; raises EIniFileError and leaves the old file untouched
    // when anything fails. The temporary file is readable by the owner only until it is
    // renamed. The temporary files of iFileName that no live save holds (left by a save
    // that was killed, each a full copy of the file) are removed first.
    static void SaveBytesToFile(const QString& iFileName, const QByteArray& iData);
    static constexpr const char* TemporaryFileMark = ".tmp-";
    // The temporary file a save of iFileName writes (named as above, readable and writable
    // by the owner only, whatever the file-creation mask), locked for as long as the
    // returned descriptor is open; its name in oName. Raises EIniFileError.
    static int CreateTemporaryFile(const QString& iFileName, QString& oName);
    // Removes the temporary files that saves in iFolder left behind (a process killed
    // while saving), whatever their age; a live save's, which holds a lock on its file,
    // stays. How many were removed.
    static int RemoveStaleTemporaryFiles(const QString& iFolder);
    // The same for the temporary files of one file (a save of it removes them first).
    static void RemoveAbandonedTemporaryFiles(const QString& iFileName);

private:
    const TSection* FindSection(const QString& iSection) const;
    TSection* FindSection(const QString& iSection);

    QString fFileName;
    QList<TSection> fSections;
};
