#include "app/IniFileConfiguration.h"

#include "app/IniValueCodec.h"

#include "core/LocalSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <exception>
#include <limits>

namespace {

QString WithSlashes(QString iPath)
{
    iPath.replace(u'\\', u'/');
    return iPath;
}

// A whole number in decimal, or hexadecimal after "0x" or "$"; false when the text is no
// 32-bit integer.
bool ParseInteger(const QString& iText, int& oValue)
{
    QString text = iText.trimmed();
    bool negative = false;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.startsWith(u'-');
        text.remove(0, 1);
    }
    int base = 10;
    if (text.startsWith(u'$')) {
        base = 16;
        text.remove(0, 1);
    } else if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        base = 16;
        text.remove(0, 2);
    }
    if (text.isEmpty() || text.startsWith(u'-') || text.startsWith(u'+'))
        return false;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, base);
    if (!ok)
        return false;
    const qlonglong signedValue = negative ? -value : value;
    if (base == 16 && !negative && value <= 0xFFFFFFFFLL) {
        // Hexadecimal texts name the bit pattern ($FFFFFFFF is -1).
        oValue = static_cast<int>(static_cast<quint32>(value));
        return true;
    }
    if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
        return false;
    oValue = static_cast<int>(signedValue);
    return true;
}

// "." or "," as the decimal separator; false for anything else.
bool ParseFloat(const QString& iText, double& oValue)
{
    QString text = iText.trimmed();
    if (text.count(u',') + text.count(u'.') > 1)
        return false;
    text.replace(u',', u'.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (ok)
        oValue = value;
    return ok;
}

} // namespace

TIniFileConfiguration::TIniFileConfiguration(const QString& iDirectory) : fDirectory(WithSlashes(iDirectory))
{
    if (!fDirectory.isEmpty() && !fDirectory.endsWith(u'/'))
        fDirectory += u'/';
}

TIniFileConfiguration::~TIniFileConfiguration()
{
    // Each file object writes itself when it has changed.
    std::lock_guard lock(fMutex);
    fIniFiles.clear();
}

QString TIniFileConfiguration::FileNameOf(const QString& iCategory) const
{
    const QString redirect = GetConfigRedirect(iCategory);
    if (!redirect.isEmpty())
        return WithSlashes(redirect);
    return fDirectory + WithSlashes(GetConfigAlias(iCategory)) + QStringLiteral(".ini");
}

TAutoSaveMemIniFile& TIniFileConfiguration::File(const QString& iCategory)
{
    auto it = fIniFiles.find(iCategory);
    if (it == fIniFiles.end())
        it = fIniFiles.insert(iCategory, std::make_shared<TAutoSaveMemIniFile>(FileNameOf(iCategory)));
    return **it;
}

bool TIniFileConfiguration::ConfigExists(const QString& iCategory)
{
    std::lock_guard lock(fMutex);
    return QFileInfo::exists(FileNameOf(iCategory));
}

bool TIniFileConfiguration::SectionExists(const QString& iCategory, const QString& iSection)
{
    std::lock_guard lock(fMutex);
    return File(iCategory).SectionExists(iSection);
}

QString TIniFileConfiguration::ReadString(const QString& iCategory, const QString& iSection, const QString& iKey,
                                          const QString& iDefault)
{
    std::lock_guard lock(fMutex);
    return DecodeIniValue(File(iCategory).ReadString(iSection, iKey, EncodeIniValue(iDefault)));
}

QString TIniFileConfiguration::ReadStringEx(const QString& iCategory, const QStringList& iSections,
                                            const QString& iKey, const QString& iDefault)
{
    std::lock_guard lock(fMutex);
    QString result = iDefault;
    for (const QString& section : iSections)
        result = ReadString(iCategory, section, iKey, result);
    return result;
}

QString TIniFileConfiguration::ReadStringSafe(const QString& iCategory, const QString& iSection,
                                              const QString& iKey, const QString& iDefault)
{
    std::lock_guard lock(fMutex);
    TAutoSaveMemIniFile& file = File(iCategory);
    if (!file.ValueExists(iSection, iKey))
        return iDefault;
    return DecodeIniValue(file.ReadString(iSection, iKey, QString()));
}

void TIniFileConfiguration::WriteString(const QString& iCategory, const QString& iSection, const QString& iKey,
                                        const QString& iValue)
{
    std::lock_guard lock(fMutex);
    File(iCategory).WriteString(iSection, iKey, EncodeIniValue(iValue));
}

int TIniFileConfiguration::ReadInteger(const QString& iCategory, const QString& iSection, const QString& iKey,
                                       int iDefault)
{
    int value = iDefault;
    if (!ParseInteger(ReadString(iCategory, iSection, iKey, QString()), value))
        return iDefault;
    return value;
}

int TIniFileConfiguration::ReadIntegerEx(const QString& iCategory, const QStringList& iSections,
                                         const QString& iKey, int iDefault)
{
    std::lock_guard lock(fMutex);
    int result = iDefault;
    for (const QString& section : iSections)
        result = ReadInteger(iCategory, section, iKey, result);
    return result;
}

void TIniFileConfiguration::WriteInteger(const QString& iCategory, const QString& iSection, const QString& iKey,
                                         int iValue)
{
    WriteString(iCategory, iSection, iKey, QString::number(iValue));
}

double TIniFileConfiguration::ReadFloat(const QString& iCategory, const QString& iSection, const QString& iKey,
                                        double iDefault)
{
    double value = iDefault;
    if (!ParseFloat(ReadString(iCategory, iSection, iKey, QString()), value))
        return iDefault;
    return value;
}

double TIniFileConfiguration::ReadFloatEx(const QString& iCategory, const QStringList& iSections,
                                          const QString& iKey, double iDefault)
{
    std::lock_guard lock(fMutex);
    double result = iDefault;
    for (const QString& section : iSections)
        result = ReadFloat(iCategory, section, iKey, result);
    return result;
}

void TIniFileConfiguration::WriteFloat(const QString& iCategory, const QString& iSection, const QString& iKey,
                                       double iValue)
{
    WriteString(iCategory, iSection, iKey, QString::number(iValue, 'g', 15));
}

bool TIniFileConfiguration::ReadOnOff(const QString& iCategory, const QString& iSection, const QString& iKey,
                                      bool iDefault)
{
    const QString text = ReadString(iCategory, iSection, iKey, iDefault ? QStringLiteral("on") : QStringLiteral("off"));
    return text == QLatin1String("on") || text == QLatin1String("true");
}

bool TIniFileConfiguration::ReadOnOffEx(const QString& iCategory, const QStringList& iSections,
                                        const QString& iKey, bool iDefault)
{
    std::lock_guard lock(fMutex);
    bool result = iDefault;
    for (const QString& section : iSections)
        result = ReadOnOff(iCategory, section, iKey, result);
    return result;
}

void TIniFileConfiguration::WriteOnOff(const QString& iCategory, const QString& iSection, const QString& iKey,
                                       bool iValue)
{
    WriteString(iCategory, iSection, iKey, iValue ? QStringLiteral("on") : QStringLiteral("off"));
}

TIniFileConfiguration::TValues TIniFileConfiguration::ReadSectionValues(const QString& iCategory,
                                                                        const QString& iSection)
{
    std::lock_guard lock(fMutex);
    TValues result = File(iCategory).ReadSectionValues(iSection);
    for (auto& line : result)
        line.second = DecodeIniValue(line.second);
    return result;
}

void TIniFileConfiguration::WriteSectionValues(const QString& iCategory, const QString& iSection,
                                               const TValues& iValues)
{
    std::lock_guard lock(fMutex);
    File(iCategory).EraseSection(iSection);
    AppendSectionValues(iCategory, iSection, iValues);
}

void TIniFileConfiguration::AppendSectionValues(const QString& iCategory, const QString& iSection,
                                                const TValues& iValues)
{
    std::lock_guard lock(fMutex);
    for (const auto& [name, value] : iValues)
        WriteString(iCategory, iSection, name, value);
}

TIniFileConfiguration::TValues TIniFileConfiguration::ReadSectionValuesEx(const QString& iCategory,
                                                                          const QStringList& iSections)
{
    std::lock_guard lock(fMutex);
    TValues result;
    for (const QString& section : iSections)
        for (const auto& [name, value] : ReadSectionValues(iCategory, section)) {
            qsizetype found = -1;
            for (qsizetype i = 0; i < result.size() && found < 0; ++i)
                if (result.at(i).first.compare(name, Qt::CaseInsensitive) == 0)
                    found = i;
            if (value.isEmpty()) {
                if (found >= 0)
                    result.removeAt(found);
            } else if (found >= 0) {
                result[found].second = value;
            } else {
                result.append({name, value});
            }
        }
    return result;
}

QStringList TIniFileConfiguration::ReadSectionItems(const QString& iCategory, const QString& iSection)
{
    std::lock_guard lock(fMutex);
    TAutoSaveMemIniFile& file = File(iCategory);
    QStringList result;
    for (int i = 0;; ++i) {
        const QString key = QStringLiteral("Item%1").arg(i);
        if (!file.ValueExists(iSection, key))
            break;
        result.append(DecodeIniValue(file.ReadString(iSection, key, QString())));
    }
    return result;
}

void TIniFileConfiguration::WriteSectionItems(const QString& iCategory, const QString& iSection,
                                              const QStringList& iValues)
{
    std::lock_guard lock(fMutex);
    TAutoSaveMemIniFile& file = File(iCategory);
    file.EraseSection(iSection);
    for (qsizetype i = 0; i < iValues.size(); ++i)
        file.WriteString(iSection, QStringLiteral("Item%1").arg(i), EncodeIniValue(iValues.at(i)));
}

QStringList TIniFileConfiguration::GetSections(const QString& iCategory)
{
    std::lock_guard lock(fMutex);
    return File(iCategory).ReadSections();
}

void TIniFileConfiguration::EraseSection(const QString& iCategory, const QString& iSection)
{
    std::lock_guard lock(fMutex);
    File(iCategory).EraseSection(iSection);
}

void TIniFileConfiguration::EraseCategory(const QString& iCategory)
{
    std::lock_guard lock(fMutex);
    // The file is deleted anyway: its pending changes need no write.
    if (auto it = fIniFiles.find(iCategory); it != fIniFiles.end()) {
        (*it)->DiscardChanges();
        fIniFiles.erase(it);
    }
    const QString fileName = FileNameOf(iCategory);
    if (QFileInfo::exists(fileName) && !QFile::remove(fileName))
        throw EIniFileError(QStringLiteral("Cannot delete file \"%1\".").arg(fileName));
}

QList<TIniFileConfiguration::TValues> TIniFileConfiguration::ReadMultiSectionValues(const QString& iCategory,
                                                                                    const QString& iPrefix)
{
    std::lock_guard lock(fMutex);
    QList<TValues> result;
    for (int i = 0;; ++i) {
        const QString section = iPrefix + QString::number(i);
        if (!File(iCategory).SectionExists(section))
            break;
        result.append(ReadSectionValues(iCategory, section));
    }
    return result;
}

void TIniFileConfiguration::WriteMultiSectionValues(const QString& iCategory, const QString& iPrefix,
                                                    const QList<TValues>& iValues)
{
    std::lock_guard lock(fMutex);
    TAutoSaveMemIniFile& file = File(iCategory);
    // Section names match without regard to case, so the numbered sections do too.
    const QRegularExpression numbered(
        QStringLiteral("^") + QRegularExpression::escape(iPrefix) + QStringLiteral("[0-9]+$"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& section : file.ReadSections())
        if (numbered.match(section).hasMatch())
            file.EraseSection(section);
    for (qsizetype i = 0; i < iValues.size(); ++i)
        WriteSectionValues(iCategory, iPrefix + QString::number(i), iValues.at(i));
}

void TIniFileConfiguration::DeleteKey(const QString& iCategory, const QString& iSection, const QString& iKey)
{
    std::lock_guard lock(fMutex);
    File(iCategory).DeleteKey(iSection, iKey);
}

void TIniFileConfiguration::Flush()
{
    std::lock_guard lock(fMutex);
    std::exception_ptr failure;
    for (auto& file : fIniFiles) {
        try {
            file->Flush();
        } catch (const Exception&) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void TIniFileConfiguration::ReleaseFile(const QString& iCategory)
{
    std::lock_guard lock(fMutex);
    auto it = fIniFiles.find(iCategory);
    if (it == fIniFiles.end())
        return;
    (*it)->Flush();
    fIniFiles.erase(it);
}

void TIniFileConfiguration::ReleaseAllFiles()
{
    std::lock_guard lock(fMutex);
    std::exception_ptr failure;
    for (auto it = fIniFiles.begin(); it != fIniFiles.end();) {
        try {
            (*it)->Flush();
            it = fIniFiles.erase(it);
        } catch (const Exception&) {
            // The file stays open with its changes, so nothing is lost.
            if (!failure)
                failure = std::current_exception();
            ++it;
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}
