#include "core/MemIniFile.h"

#include "core/TextEncoding.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Removes blanks and control characters (codes up to 32) at both ends.
QString TrimControl(const QString& iText)
{
    qsizetype b = 0, e = iText.size();
    while (b < e && iText.at(b).unicode() <= 32)
        ++b;
    while (e > b && iText.at(e - 1).unicode() <= 32)
        --e;
    return iText.mid(b, e - b);
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString ErrorText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The file-creation mask of the process, read without changing it.
mode_t CurrentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:"))
                return static_cast<mode_t>(line.mid(6).trimmed().toUInt(nullptr, 8));
    return 077;
}

// Whether the open file is still the one the path names (a cleaner may have removed it).
bool StillNamed(int iFD, const QByteArray& iPath)
{
    struct stat open;
    struct stat named;
    return ::fstat(iFD, &open) == 0 && ::stat(iPath.constData(), &named) == 0
        && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// A temporary file of the save of iFileName (its name and six characters more).
bool IsTemporaryFileOf(const QString& iName, const QString& iPrefix)
{
    return iName.size() == iPrefix.size() + 6 && iName.startsWith(iPrefix);
}

// Removes the temporary file when no live save holds it. A save holds a lock on its
// temporary file from its creation to its rename, and the lock ends with the process, so
// a file that can be locked was left by a save that was killed.
bool RemoveIfAbandoned(const QString& iPath)
{
    const QByteArray path = QFile::encodeName(iPath);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(fd, path)
        && ::unlink(path.constData()) == 0;
    ::close(fd);
    return removed;
}

} // namespace

void TMemIniFile::RemoveAbandonedTemporaryFiles(const QString& iFileName)
{
    const QFileInfo target(iFileName);
    const QString prefix = target.fileName() + TMemIniFile::TemporaryFileMark;
    const QDir folder = target.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (IsTemporaryFileOf(name, prefix))
            RemoveIfAbandoned(folder.filePath(name));
}

TMemIniFile::TMemIniFile(const QString& iFileName)
    : fFileName(iFileName)
{
    QFile file(iFileName);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw EIniFileError(
            QString("Cannot open file \"%1\". %2").arg(iFileName, file.errorString()));
    SetBytes(file.readAll());
}

void TMemIniFile::SetBytes(const QByteArray& iData)
{
    std::optional<QStringConverter::Encoding> encoding;
    SetText(DecodeTextWithBOM(iData, encoding));
}

void TMemIniFile::SetText(const QString& iText)
{
    fSections.clear();
    TSection* current = nullptr;
    qsizetype pos = 0;
    const qsizetype n = iText.size();
    while (pos <= n) {
        qsizetype end = pos;
        while (end < n && iText.at(end) != u'\r' && iText.at(end) != u'\n')
            ++end;
        const QString line = TrimControl(iText.mid(pos, end - pos));
        if (end < n && iText.at(end) == u'\r' && end + 1 < n && iText.at(end + 1) == u'\n')
            ++end;
        pos = end + 1;

        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = TrimControl(line.mid(1, line.size() - 2));
            current = FindSection(name);
            if (!current) {
                fSections.append(TSection { name, {} });
                current = &fSections.last();
            }
            continue;
        }
        if (!current)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            current->Lines.append(TLine { line, QString(), false });
        else
            current->Lines.append(
                TLine { TrimControl(line.left(eq)), TrimControl(line.mid(eq + 1)), true });
    }
}

QByteArray TMemIniFile::GetBytes() const
{
    QString text;
    for (const TSection& s : fSections) {
        text += u'[' + s.Name + QStringLiteral("]\r\n");
        for (const TLine& l : s.Lines) {
            text += l.Key;
            if (l.HasValue)
                text += u'=' + l.Value;
            text += QStringLiteral("\r\n");
        }
        text += QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void TMemIniFile::UpdateFile()
{
    SaveBytesToFile(fFileName, GetBytes());
}

int TMemIniFile::CreateTemporaryFile(const QString& iFileName, QString& oName)
{
    // A name of its own in the same folder, so that two writers of one file never share
    // a temporary file and the rename stays within one file system. The lock tells a later
    // save that this one is alive; it is taken again should a cleaner have removed the file
    // between its creation and the lock. That takes another save of the same file in the
    // same moment, but several saving at once on a loaded machine meet it again and again:
    // each new try costs no more than a file made and removed.
    constexpr int kLockAttempts = 100;
    for (int attempt = 0;; ++attempt) {
        QByteArray pattern = QFile::encodeName(iFileName + TemporaryFileMark) + "XXXXXX";
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0)
            throw EIniFileError(QString("Cannot create file \"%1\". %2")
                                    .arg(QFile::decodeName(pattern), ErrorText()));
        if (::flock(fd, LOCK_EX) == 0 && StillNamed(fd, pattern)) {
            // Only the owner may read the temporary file (it may hold passwords) while it
            // is written; should the save be killed, that is what stays behind.
            ::fchmod(fd, 0600);
            oName = QFile::decodeName(pattern);
            return fd;
        }
        const QString why = ErrorText();
        ::close(fd);
        if (attempt + 1 >= kLockAttempts)
            throw EIniFileError(
                QString("Cannot lock file \"%1\". %2").arg(QFile::decodeName(pattern), why));
    }
}

void TMemIniFile::SaveBytesToFile(const QString& iFileName, const QByteArray& iData)
{
    if (iFileName.isEmpty())
        throw EIniFileError("Cannot write an ini file without a file name.");
    RemoveAbandonedTemporaryFiles(iFileName);
    QString tempName;
    const int fd = CreateTemporaryFile(iFileName, tempName);
    const QByteArray pattern = QFile::encodeName(tempName);
    struct TClose {
        int FD;
        ~TClose() { ::close(FD); }
    } closeLast { fd };
    {
        QFile temp;
        errno = 0;
        const bool written = temp.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)
            && temp.write(iData) == iData.size() && temp.flush() && ::fsync(fd) == 0;
        if (!written) {
            // The system's reason (a full disk) says more than the file's own text.
            const QString why = errno != 0 ? ErrorText() : temp.errorString();
            temp.close();
            QFile::remove(tempName);
            throw EIniFileError(QString("Cannot write file \"%1\". %2").arg(tempName, why));
        }
    }
    // The file keeps the access rights of the one it replaces; a new one gets the usual
    // rights for the process's file-creation mask.
    struct stat old;
    ::fchmod(fd,
        ::stat(QFile::encodeName(iFileName).constData(), &old) == 0 ? old.st_mode & 07777
                                                                    : 0666 & ~CurrentUmask());
    // Renamed while still locked, so that no cleaner takes it for abandoned before.
    if (std::rename(pattern.constData(), QFile::encodeName(iFileName).constData()) != 0) {
        const QString why = ErrorText();
        QFile::remove(tempName);
        throw EIniFileError(
            QString("Cannot rename \"%1\" to \"%2\". %3").arg(tempName, iFileName, why));
    }
}

int TMemIniFile::RemoveStaleTemporaryFiles(const QString& iFolder)
{
    int removed = 0;
    const QString mark = QStringLiteral("*") + TemporaryFileMark + QStringLiteral("??????");
    for (const QFileInfo& info : QDir(iFolder).entryInfoList({ mark }, QDir::Files | QDir::Hidden))
        if (RemoveIfAbandoned(info.filePath()))
            ++removed;
    return removed;
}

const TMemIniFile::TSection* TMemIniFile::FindSection(const QString& iSection) const
{
    for (const TSection& s : fSections)
        if (SameName(s.Name, iSection))
            return &s;
    return nullptr;
}

TMemIniFile::TSection* TMemIniFile::FindSection(const QString& iSection)
{
    return const_cast<TSection*>(std::as_const(*this).FindSection(iSection));
}

bool TMemIniFile::SectionExists(const QString& iSection) const
{
    return FindSection(iSection) != nullptr;
}

bool TMemIniFile::ValueExists(const QString& iSection, const QString& iKey) const
{
    if (const TSection* s = FindSection(iSection))
        for (const TLine& l : s->Lines)
            if (l.HasValue && SameName(l.Key, iKey))
                return true;
    return false;
}

QString TMemIniFile::ReadString(
    const QString& iSection, const QString& iKey, const QString& iDefault) const
{
    if (const TSection* s = FindSection(iSection))
        for (const TLine& l : s->Lines)
            if (l.HasValue && SameName(l.Key, iKey))
                return l.Value;
    return iDefault;
}

void TMemIniFile::WriteString(const QString& iSection, const QString& iKey, const QString& iValue)
{
    TSection* s = FindSection(iSection);
    if (!s) {
        fSections.append(TSection { iSection, {} });
        s = &fSections.last();
    }
    for (TLine& l : s->Lines)
        if (l.HasValue && SameName(l.Key, iKey)) {
            l.Value = iValue;
            return;
        }
    s->Lines.append(TLine { iKey, iValue, true });
}

bool TMemIniFile::EraseSection(const QString& iSection)
{
    for (qsizetype i = 0; i < fSections.size(); ++i)
        if (SameName(fSections.at(i).Name, iSection)) {
            fSections.removeAt(i);
            return true;
        }
    return false;
}

bool TMemIniFile::DeleteKey(const QString& iSection, const QString& iKey)
{
    if (TSection* s = FindSection(iSection))
        for (qsizetype i = 0; i < s->Lines.size(); ++i)
            if (s->Lines.at(i).HasValue && SameName(s->Lines.at(i).Key, iKey)) {
                s->Lines.removeAt(i);
                return true;
            }
    return false;
}

void TMemIniFile::Clear()
{
    fSections.clear();
}

QStringList TMemIniFile::ReadSections() const
{
    QStringList result;
    for (const TSection& s : fSections)
        result.append(s.Name);
    return result;
}

QStringList TMemIniFile::ReadSection(const QString& iSection) const
{
    QStringList result;
    if (const TSection* s = FindSection(iSection))
        for (const TLine& l : s->Lines)
            if (l.HasValue)
                result.append(l.Key);
    return result;
}

QList<std::pair<QString, QString>> TMemIniFile::ReadSectionValues(const QString& iSection) const
{
    QList<std::pair<QString, QString>> result;
    if (const TSection* s = FindSection(iSection))
        for (const TLine& l : s->Lines)
            if (l.HasValue)
                result.append({ l.Key, l.Value });
    return result;
}
