#pragma once

// Zip archives: TZipWriter makes a new archive from files, each entry deflated under a
// name with "/" between its folders; TZipReader lists the entries of an archive with what
// they are (file, folder, symbolic link) and reads an entry's bytes. The archive a writer
// makes appears under its name only when Close succeeds (libzip writes a temporary file
// and renames it). Errors raise EZipError with the archive's name and libzip's text. One
// thread at a time per object.

#include <QByteArray>
#include <QList>
#include <QString>

#include <stdexcept>

class EZipError : public std::runtime_error {
public:
    explicit EZipError(const QString& iMessage)
        : std::runtime_error(iMessage.toStdString())
        , fMessage(iMessage)
    {
    }
    const QString& Message() const noexcept { return fMessage; }

private:
    QString fMessage;
};

class TZipWriter {
public:
    // A new, empty archive that replaces any file of that name when closed.
    explicit TZipWriter(const QString& iFilename);
    ~TZipWriter();
    TZipWriter(const TZipWriter&) = delete;
    TZipWriter& operator=(const TZipWriter&) = delete;

    // The file's bytes as entry iName ("/" between folders), deflated.
    void AddFile(const QString& iName, const QString& iSourceFile);
    // Writes the archive; without it the archive is discarded.
    void Close();

private:
    QString fFilename;
    struct zip* fArchive = nullptr;
};

struct TZipEntry {
    QString Name; // as stored
    bool IsFolder = false;
    bool IsSymlink = false;
    qint64 Size = 0;
};

class TZipReader {
public:
    explicit TZipReader(const QString& iFilename);
    ~TZipReader();
    TZipReader(const TZipReader&) = delete;
    TZipReader& operator=(const TZipReader&) = delete;

    const QList<TZipEntry>& Entries() const { return fEntries; }
    QByteArray Read(int iIndex) const;

private:
    QString fFilename;
    struct zip* fArchive = nullptr;
    QList<TZipEntry> fEntries;
};
