/*
 * Wraps libzip handles in two classes, one that builds an archive and one that lists and reads it.
 * Both open through the same helper, which raises EZipError rather than return null. The writer
 * collects entries with AddFile and puts them on disk in Close, while the reader takes in the
 * whole entry list when constructed and unpacks an entry's bytes only on Read.
 */
#include "platform/zip/ZipArchive.h"

#include <QFile>

#include <sys/stat.h>
#include <zip.h>

namespace {

QString ArchiveError(const QString& iFilename, zip_t* iArchive)
{
    return QStringLiteral("%1: %2").arg(iFilename, QString::fromUtf8(zip_strerror(iArchive)));
}

zip_t* Open(const QString& iFilename, int iFlags)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(iFilename).constData(), iFlags, &code);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        // The text belongs to the error object, so it is copied into a QString before
        // zip_error_fini releases it.
        const QString text = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw EZipError(QStringLiteral("%1: %2").arg(iFilename, text));
    }
    return archive;
}

} // namespace

TZipWriter::TZipWriter(const QString& iFilename)
    : fFilename(iFilename)
    , fArchive(Open(iFilename, ZIP_CREATE | ZIP_TRUNCATE))
{
}

// Still set only when Close was not called; discarding drops the added entries without writing
// them.
TZipWriter::~TZipWriter()
{
    if (fArchive)
        zip_discard(fArchive);
}

void TZipWriter::AddFile(const QString& iName, const QString& iSourceFile)
{
    if (!fArchive)
        throw EZipError(QStringLiteral("%1: the archive is closed").arg(fFilename));
    // Only describes the file, from offset 0 to its end. libzip reads the bytes when the archive
    // is closed, so the source file must stay in place and unchanged until Close.
    zip_source_t* source
        = zip_source_file(fArchive, QFile::encodeName(iSourceFile).constData(), 0, 0);
    if (!source)
        throw EZipError(
            QStringLiteral("%1: %2").arg(iSourceFile, QString::fromUtf8(zip_strerror(fArchive))));
    // The overwrite flag makes a second file of the same name replace the first entry. On success
    // the archive owns the source; on failure it still belongs to this method, which has to free
    // it.
    const zip_int64_t index = zip_file_add(
        fArchive, iName.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        throw EZipError(ArchiveError(fFilename, fArchive));
    }
    if (zip_set_file_compression(fArchive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0)
        != 0)
        throw EZipError(ArchiveError(fFilename, fArchive));
}

void TZipWriter::Close()
{
    if (!fArchive)
        return;
    // A failed zip_close leaves the archive open. The message is taken first, as it lives in the
    // archive, then the handle is discarded and cleared so that the destructor does not release it
    // again.
    if (zip_close(fArchive) != 0) {
        const QString message = ArchiveError(fFilename, fArchive);
        zip_discard(fArchive);
        fArchive = nullptr;
        throw EZipError(message);
    }
    fArchive = nullptr;
}

TZipReader::TZipReader(const QString& iFilename)
    : fFilename(iFilename)
    , fArchive(Open(iFilename, ZIP_RDONLY))
{
    const zip_int64_t count = zip_get_num_entries(fArchive, 0);
    // Each entry is appended in archive order, so a position in fEntries is also libzip's index,
    // the number Read expects.
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(fArchive, static_cast<zip_uint64_t>(i), 0, &stat) != 0)
            throw EZipError(ArchiveError(fFilename, fArchive));
        TZipEntry entry;
        entry.Name = QString::fromUtf8(stat.name);
        entry.Size = (stat.valid & ZIP_STAT_SIZE) ? static_cast<qint64>(stat.size) : 0;
        entry.IsFolder = entry.Name.endsWith(QLatin1Char('/'));
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(
                fArchive, static_cast<zip_uint64_t>(i), 0, &system, &attributes)
                == 0
            && system == ZIP_OPSYS_UNIX) {
            // Archives made on Unix keep the file mode in the upper 16 bits: 0xA1FF0000 gives
            // 0xA1FF, octal 120777, a symbolic link. For other systems only the trailing "/" marks
            // a folder.
            const mode_t mode = static_cast<mode_t>(attributes >> 16);
            entry.IsSymlink = S_ISLNK(mode);
            entry.IsFolder = entry.IsFolder || S_ISDIR(mode);
        }
        fEntries.append(entry);
    }
}

TZipReader::~TZipReader()
{
    if (fArchive)
        zip_discard(fArchive);
}

QByteArray TZipReader::Read(int iIndex) const
{
    zip_file_t* file = zip_fopen_index(fArchive, static_cast<zip_uint64_t>(iIndex), 0);
    if (!file)
        throw EZipError(ArchiveError(fFilename, fArchive));
    QByteArray bytes;
    char buffer[65536];
    // An entry is read in pieces until libzip answers 0, so its stated size is not needed. An
    // empty entry gives an empty array.
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
            const QString message = QStringLiteral("%1: %2").arg(
                fFilename, QString::fromUtf8(zip_file_strerror(file)));
            zip_fclose(file);
            throw EZipError(message);
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<qsizetype>(n));
    }
    zip_fclose(file);
    return bytes;
}
