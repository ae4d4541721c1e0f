#pragma once

// TLineBasedPlaylistImporter: the base of text formats read line by line. The file's text
// (CR LF, LF or CR ends a line; a final line break adds no empty line) is handed to
// ParseLine one line at a time, numbered from 0. A line the parser rejects, with
// EInvalidLine or any other exception, becomes one error item at its place, commented
// with the file, the time, "Line %d" and the line; the file always loads.
//
// Threads: as for every importer.

#include "playlist/storage/BasePlaylistImporter.h"

#include "core/Exception.h"

// Raised by a line parser for a line it cannot read.
class EInvalidLine : public Exception {
public:
    using Exception::Exception;
    EInvalidLine()
        : Exception(QString())
    {
    }
};

class TLineBasedPlaylistImporter : public TBasePlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TBasePlaylistImporter::TBasePlaylistImporter;

    // How the file's bytes become text.
    enum TLineEncoding {
        leAnsi, // the legacy code page, bytes as they are
        leByteOrderMark, // UTF-8 or UTF-16 by the byte-order mark, else the legacy code page
        leUTF8, // a UTF-8 byte-order mark is skipped
    };

    // The file's lines (CR LF, LF or CR end a line) in that encoding; also for the formats
    // that read a file whole.
    static QStringList LoadLines(const QString& iFilename, TLineEncoding iEncoding);

protected:
    ~TLineBasedPlaylistImporter() override = default;

    Ref<IPlaylist> DoLoadPlaylist(const QString& iFilename, const Ref<IItemLookup>& iLookup,
        TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
    Ref<IPlaylist> DoLoadPlaylistFiltered(const QString& iFilename, std::int32_t iHour,
        std::int32_t iBlock, const Ref<IItemLookup>& iLookup, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;

    virtual TLineEncoding GetEncoding() { return leAnsi; }
    // Before the first line: resets the parser state.
    virtual void BeginParse(const Ref<IPlaylist>& iPlaylist, std::int32_t iHour,
        std::int32_t iBlock, const Ref<IItemLookup>& iLookup, TFileImportTasks iFileImportTasks);
    // Adds the items the line describes; iHour and iBlock are -1 for the whole file.
    virtual void ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist,
        std::int32_t iHour, std::int32_t iBlock, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator)
        = 0;

    // A file name of a line as a full path: relative names are taken from the folder of
    // the file being read (the process's working folder is never used), "\" reads as
    // "/"; URLs stay as they are.
    QString FullPathOf(const QString& iName);
    // The item of a file named by a line, as the factory makes it with the import's tasks
    // (no item lookup); null when it makes none.
    Ref<IPlaylistItem> ItemFromFile(const QString& iName, TFileImportTasks iFileImportTasks);
    // The audio file item of a file named by a line; null when the factory makes none.
    Ref<IFilePlaylistItem> AudioFileItem(const QString& iName, TFileImportTasks iFileImportTasks);

    // Parser state; what it means is up to each format.
    std::int32_t fLastHour = -1;
    std::int32_t fLastBlock = -1;
    std::int32_t fCurrentHour = 0;
    std::int32_t fCurrentBlock = 1;
    bool fHaveContent = false;
};
