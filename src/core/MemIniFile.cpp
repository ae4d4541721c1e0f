#include "core/MemIniFile.h"

#include "core/TextEncoding.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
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

} // namespace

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

void TMemIniFile::SaveBytesToFile(const QString& iFileName, const QByteArray& iData)
{
    if (iFileName.isEmpty())
        throw EIniFileError("Cannot write an ini file without a file name.");
    // A name of its own in the same folder, so that two writers of one file never share
    // a temporary file and the rename stays within one file system.
    QByteArray pattern = QFile::encodeName(iFileName + TemporaryFileMark) + "XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    const QString tempName = QFile::decodeName(pattern);
    if (fd < 0)
        throw EIniFileError(QString("Cannot create file \"%1\". %2").arg(tempName, ErrorText()));
    // The file keeps the access rights of the one it replaces; a new one gets the usual
    // rights for the process's file-creation mask.
    struct stat old;
    ::fchmod(fd,
        ::stat(QFile::encodeName(iFileName).constData(), &old) == 0 ? old.st_mode & 07777
                                                                    : 0666 & ~CurrentUmask());
    {
        QFile temp;
        const bool written = temp.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)
            && temp.write(iData) == iData.size() && temp.flush() && ::fsync(fd) == 0;
        if (!written) {
            const QString why = temp.errorString();
            temp.close();
            QFile::remove(tempName);
            throw EIniFileError(QString("Cannot write file \"%1\". %2").arg(tempName, why));
        }
    }
    if (std::rename(pattern.constData(), QFile::encodeName(iFileName).constData()) != 0) {
        const QString why = ErrorText();
        QFile::remove(tempName);
        throw EIniFileError(
            QString("Cannot rename \"%1\" to \"%2\". %3").arg(tempName, iFileName, why));
    }
}

int TMemIniFile::RemoveStaleTemporaryFiles(const QString& iFolder, std::chrono::seconds iAge)
{
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-iAge.count());
    int removed = 0;
    const QString mark = QStringLiteral("*") + TemporaryFileMark + QStringLiteral("??????");
    for (const QFileInfo& info : QDir(iFolder).entryInfoList({ mark }, QDir::Files | QDir::Hidden))
        if (info.lastModified().toUTC() < before && QFile::remove(info.filePath()))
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
