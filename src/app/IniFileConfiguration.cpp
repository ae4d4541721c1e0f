#include "app/IniFileConfiguration.h"

#include "app/IniValueCodec.h"

#include "core/ConfigStringList.h"
#include "core/ConfigStringListList.h"
#include "core/LocalSettings.h"
#include "core/MemIniFile.h"
#include "core/MutexLock.h"
#include "core/Mutex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <exception>
#include <mutex>
#include <utility>

namespace {

std::atomic<bool> gRecording { false };
std::mutex gRecorderMutex;
TConfigAccessRecorder gRecorder;

void Note(bool iWrite, const QString& iCategory, const QString& iSection, const QString& iKey)
{
    if (!gRecording.load(std::memory_order_acquire))
        return;
    std::lock_guard guard(gRecorderMutex);
    if (gRecorder)
        gRecorder(iWrite, iCategory, iSection, iKey);
}

QString WithSlashes(QString iPath)
{
    iPath.replace(u'\\', u'/');
    return iPath;
}

// The key=value lines of a list (lines without "=" and with an empty name left out).
QList<std::pair<QString, QString>> NameValueLines(const Ref<IStrings>& iValues)
{
    QList<std::pair<QString, QString>> result;
    if (!iValues)
        return result;
    for (const QString& line : iValues->ToStringArray()) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0)
            result.append({ line.left(eq), line.mid(eq + 1) });
    }
    return result;
}

// Reads the key from each section in turn, each read falling back on the value so far, so
// that the last section that has the key wins.
template <class T, class TRead>
T ReadFromSections(TIniFileConfiguration& iConfig, TRead iRead, const QString& iCategory,
    const QStringList& iSections, const QString& iKey, T iDefault)
{
    T result = std::move(iDefault);
    for (const QString& section : iSections)
        result = (iConfig.*iRead)(iCategory, section, iKey, result);
    return result;
}

// The text as read by iTryParse; iDefault when it does not parse (a missing key reads as
// empty text).
template <class T>
T ParsedOr(const QString& iText, T iDefault, bool (*iTryParse)(const QString&, T&))
{
    T value = iDefault;
    return iTryParse(iText, value) ? value : iDefault;
}

} // namespace

TIniFileConfiguration::TIniFileConfiguration(const QString& iDirectory)
    : fMutex(new TMutex())
    , fDirectory(WithSlashes(iDirectory))
{
    if (!fDirectory.isEmpty() && !fDirectory.endsWith(u'/'))
        fDirectory += u'/';
}

namespace {

// The stores Create made, by folder: one store per folder in a process, so that two
// parts of the program never hold two images of one file and the last to be freed never
// writes back an old one. The entries hold no reference; a store leaves on being freed.
std::mutex& StoresMutex()
{
    static std::mutex sMutex;
    return sMutex;
}

QHash<QString, TIniFileConfiguration*>& Stores()
{
    static QHash<QString, TIniFileConfiguration*> sStores;
    return sStores;
}

QString StoreKey(const QString& iDirectory)
{
    return QDir::cleanPath(QFileInfo(WithSlashes(iDirectory)).absoluteFilePath());
}

} // namespace

void SetConfigAccessRecorder(TConfigAccessRecorder iRecorder)
{
    std::lock_guard guard(gRecorderMutex);
    gRecorder = std::move(iRecorder);
    gRecording.store(bool(gRecorder), std::memory_order_release);
}

Ref<TIniFileConfiguration> TIniFileConfiguration::Create(const QString& iDirectory)
{
    const QString key = StoreKey(iDirectory);
    std::lock_guard lock(StoresMutex());
    if (TIniFileConfiguration* store = Stores().value(key); store && store->TryAddRef()) {
        Ref<TIniFileConfiguration> result(store);
        store->_Release();
        return result;
    }
    // The first store of the folder in this run: what saves killed half-way left there.
    TMemIniFile::RemoveStaleTemporaryFiles(iDirectory);
    Ref<TIniFileConfiguration> result(new TIniFileConfiguration(iDirectory));
    result->fStoreKey = key;
    Stores().insert(key, result.get());
    return result;
}

TIniFileConfiguration::~TIniFileConfiguration()
{
    if (!fStoreKey.isEmpty()) {
        std::lock_guard lock(StoresMutex());
        if (Stores().value(fStoreKey) == this)
            Stores().remove(fStoreKey);
    }
    // Each file object writes itself when it has changed.
    TMutexLock lock(fMutex);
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
        it = fIniFiles.insert(
            iCategory, std::make_shared<TAutoSaveMemIniFile>(FileNameOf(iCategory)));
    return **it;
}

bool TIniFileConfiguration::ConfigExists(const QString& iCategory)
{
    TMutexLock lock(fMutex);
    return QFileInfo::exists(FileNameOf(iCategory));
}

bool TIniFileConfiguration::SectionExists(const QString& iCategory, const QString& iSection)
{
    TMutexLock lock(fMutex);
    return File(iCategory).SectionExists(iSection);
}

QString TIniFileConfiguration::ReadString(
    const QString& iCategory, const QString& iSection, const QString& iKey, const QString& iDefault)
{
    TMutexLock lock(fMutex);
    Note(false, iCategory, iSection, iKey);
    return DecodeIniValue(File(iCategory).ReadString(iSection, iKey, EncodeIniValue(iDefault)));
}

QString TIniFileConfiguration::ReadStringEx(const QString& iCategory, const QStringList& iSections,
    const QString& iKey, const QString& iDefault)
{
    TMutexLock lock(fMutex);
    return ReadFromSections(
        *this, &TIniFileConfiguration::ReadString, iCategory, iSections, iKey, iDefault);
}

QString TIniFileConfiguration::ReadStringSafe(
    const QString& iCategory, const QString& iSection, const QString& iKey, const QString& iDefault)
{
    TMutexLock lock(fMutex);
    Note(false, iCategory, iSection, iKey);
    TAutoSaveMemIniFile& file = File(iCategory);
    if (!file.ValueExists(iSection, iKey))
        return iDefault;
    return DecodeIniValue(file.ReadString(iSection, iKey, QString()));
}

void TIniFileConfiguration::WriteString(
    const QString& iCategory, const QString& iSection, const QString& iKey, const QString& iValue)
{
    TMutexLock lock(fMutex);
    Note(true, iCategory, iSection, iKey);
    File(iCategory).WriteString(iSection, iKey, EncodeIniValue(iValue));
}

std::int32_t TIniFileConfiguration::ReadInteger(
    const QString& iCategory, const QString& iSection, const QString& iKey, std::int32_t iDefault)
{
    return ParsedOr(ReadString(iCategory, iSection, iKey, QString()), iDefault,
        &TConfigStringList::TryTextToInteger);
}

std::int32_t TIniFileConfiguration::ReadIntegerEx(const QString& iCategory,
    const QStringList& iSections, const QString& iKey, std::int32_t iDefault)
{
    TMutexLock lock(fMutex);
    return ReadFromSections(
        *this, &TIniFileConfiguration::ReadInteger, iCategory, iSections, iKey, iDefault);
}

void TIniFileConfiguration::WriteInteger(
    const QString& iCategory, const QString& iSection, const QString& iKey, std::int32_t iValue)
{
    WriteString(iCategory, iSection, iKey, QString::number(iValue));
}

QString TIniFileConfiguration::ReadPassword(
    const QString& iCategory, const QString& iSection, const QString& iKey, const QString& iDefault)
{
    return TConfigStringList::TextToPassword(ReadString(iCategory, iSection, iKey, iDefault));
}

void TIniFileConfiguration::WritePassword(
    const QString& iCategory, const QString& iSection, const QString& iKey, const QString& iValue)
{
    WriteString(iCategory, iSection, iKey, TConfigStringList::PasswordToText(iValue));
}

double TIniFileConfiguration::ReadFloat(
    const QString& iCategory, const QString& iSection, const QString& iKey, double iDefault)
{
    return ParsedOr(ReadString(iCategory, iSection, iKey, QString()), iDefault,
        &TConfigStringList::TryTextToFloat);
}

double TIniFileConfiguration::ReadFloatEx(
    const QString& iCategory, const QStringList& iSections, const QString& iKey, double iDefault)
{
    TMutexLock lock(fMutex);
    return ReadFromSections(
        *this, &TIniFileConfiguration::ReadFloat, iCategory, iSections, iKey, iDefault);
}

void TIniFileConfiguration::WriteFloat(
    const QString& iCategory, const QString& iSection, const QString& iKey, double iValue)
{
    WriteString(iCategory, iSection, iKey, TConfigStringList::FloatToText(iValue));
}

bool TIniFileConfiguration::ReadOnOff(
    const QString& iCategory, const QString& iSection, const QString& iKey, bool iDefault)
{
    const QString text = ReadString(
        iCategory, iSection, iKey, iDefault ? QStringLiteral("on") : QStringLiteral("off"));
    return text == QLatin1String("on") || text == QLatin1String("true");
}

bool TIniFileConfiguration::ReadOnOffEx(
    const QString& iCategory, const QStringList& iSections, const QString& iKey, bool iDefault)
{
    TMutexLock lock(fMutex);
    return ReadFromSections(
        *this, &TIniFileConfiguration::ReadOnOff, iCategory, iSections, iKey, iDefault);
}

void TIniFileConfiguration::WriteOnOff(
    const QString& iCategory, const QString& iSection, const QString& iKey, bool iValue)
{
    WriteString(iCategory, iSection, iKey, iValue ? QStringLiteral("on") : QStringLiteral("off"));
}

TColor TIniFileConfiguration::ReadColor(
    const QString& iCategory, const QString& iSection, const QString& iKey, TColor iDefault)
{
    return ParsedOr(ReadString(iCategory, iSection, iKey, QString()), iDefault,
        &TConfigStringList::TryTextToColor);
}

TColor TIniFileConfiguration::ReadColorEx(
    const QString& iCategory, const QStringList& iSections, const QString& iKey, TColor iDefault)
{
    TMutexLock lock(fMutex);
    return ReadFromSections(
        *this, &TIniFileConfiguration::ReadColor, iCategory, iSections, iKey, iDefault);
}

void TIniFileConfiguration::WriteColor(
    const QString& iCategory, const QString& iSection, const QString& iKey, TColor iValue)
{
    WriteString(iCategory, iSection, iKey, TConfigStringList::ColorToText(iValue));
}

void TIniFileConfiguration::ReadFont(
    const QString& iCategory, const QString& iSection, const QString& iFontID, TFontData& ioFont)
{
    TMutexLock lock(fMutex);
    ioFont.Name
        = ReadString(iCategory, iSection, iFontID + QStringLiteral("FontName"), ioFont.Name);
    ioFont.Size
        = ReadInteger(iCategory, iSection, iFontID + QStringLiteral("FontSize"), ioFont.Size);
    ioFont.Style = LettersToFontStyle(
        ReadString(iCategory, iSection, iFontID + QStringLiteral("FontStyle"), QString()),
        ioFont.Style);
    ioFont.Color
        = ReadColor(iCategory, iSection, iFontID + QStringLiteral("FontColor"), ioFont.Color);
}

void TIniFileConfiguration::ReadFontEx(const QString& iCategory, const QStringList& iSections,
    const QString& iFontID, TFontData& ioFont)
{
    TMutexLock lock(fMutex);
    for (const QString& section : iSections)
        ReadFont(iCategory, section, iFontID, ioFont);
}

void TIniFileConfiguration::WriteFont(const QString& iCategory, const QString& iSection,
    const QString& iFontID, const TFontData& iFont, bool iIncludeColor)
{
    TMutexLock lock(fMutex);
    WriteString(iCategory, iSection, iFontID + QStringLiteral("FontName"), iFont.Name);
    WriteInteger(iCategory, iSection, iFontID + QStringLiteral("FontSize"), iFont.Size);
    WriteString(iCategory, iSection, iFontID + QStringLiteral("FontStyle"),
        FontStyleToLetters(iFont.Style));
    if (iIncludeColor)
        WriteColor(iCategory, iSection, iFontID + QStringLiteral("FontColor"), iFont.Color);
}

Ref<IConfigValues> TIniFileConfiguration::ReadSectionValues(
    const QString& iCategory, const QString& iSection)
{
    TMutexLock lock(fMutex);
    Note(false, iCategory, iSection, QString());
    Ref<IConfigValues> result = CreateConfigValues();
    result->BeginWrite();
    for (const auto& [name, value] : File(iCategory).ReadSectionValues(iSection))
        result->Add(name + u'=' + DecodeIniValue(value));
    result->EndWrite();
    return result;
}

void TIniFileConfiguration::WriteSectionValues(
    const QString& iCategory, const QString& iSection, const Ref<IStrings>& iValues)
{
    TMutexLock lock(fMutex);
    File(iCategory).EraseSection(iSection);
    AppendSectionValues(iCategory, iSection, iValues);
}

void TIniFileConfiguration::AppendSectionValues(
    const QString& iCategory, const QString& iSection, const Ref<IStrings>& iValues)
{
    TMutexLock lock(fMutex);
    for (const auto& [name, value] : NameValueLines(iValues))
        WriteString(iCategory, iSection, name, value);
}

Ref<IConfigValues> TIniFileConfiguration::ReadSectionValuesEx(
    const QString& iCategory, const QStringList& iSections)
{
    TMutexLock lock(fMutex);
    Ref<IConfigValues> result = CreateConfigValues();
    for (const QString& section : iSections)
        result->Merge(ReadSectionValues(iCategory, section));
    return result;
}

Ref<IStrings> TIniFileConfiguration::ReadSectionItems(
    const QString& iCategory, const QString& iSection)
{
    TMutexLock lock(fMutex);
    Note(false, iCategory, iSection, QString());
    TAutoSaveMemIniFile& file = File(iCategory);
    Ref<IStrings> result = CreateStrings();
    for (int i = 0;; ++i) {
        const QString key = QStringLiteral("Item%1").arg(i);
        if (!file.ValueExists(iSection, key))
            break;
        result->Add(DecodeIniValue(file.ReadString(iSection, key, QString())));
    }
    return result;
}

void TIniFileConfiguration::WriteSectionItems(
    const QString& iCategory, const QString& iSection, const Ref<IStrings>& iValues)
{
    TMutexLock lock(fMutex);
    Note(true, iCategory, iSection, QString());
    TAutoSaveMemIniFile& file = File(iCategory);
    file.EraseSection(iSection);
    const QStringList items = iValues ? iValues->ToStringArray() : QStringList();
    for (qsizetype i = 0; i < items.size(); ++i)
        file.WriteString(iSection, QStringLiteral("Item%1").arg(i), EncodeIniValue(items.at(i)));
}

Ref<IStrings> TIniFileConfiguration::GetSections(const QString& iCategory)
{
    TMutexLock lock(fMutex);
    Ref<IStrings> result = CreateStrings();
    result->AddStringArray(File(iCategory).ReadSections());
    return result;
}

void TIniFileConfiguration::EraseSection(const QString& iCategory, const QString& iSection)
{
    TMutexLock lock(fMutex);
    File(iCategory).EraseSection(iSection);
}

void TIniFileConfiguration::EraseCategory(const QString& iCategory)
{
    TMutexLock lock(fMutex);
    // The file is deleted anyway: its pending changes need no write.
    if (auto it = fIniFiles.find(iCategory); it != fIniFiles.end()) {
        (*it)->DiscardChanges();
        fIniFiles.erase(it);
    }
    const QString fileName = FileNameOf(iCategory);
    if (QFileInfo::exists(fileName) && !QFile::remove(fileName))
        throw EIniFileError(QStringLiteral("Cannot delete file \"%1\".").arg(fileName));
}

Ref<IConfigValuesList> TIniFileConfiguration::ReadMultiSectionValues(
    const QString& iCategory, const QString& iPrefix)
{
    TMutexLock lock(fMutex);
    Ref<IConfigValuesList> result = TConfigStringListList::Create();
    for (int i = 0;; ++i) {
        const QString section = iPrefix + QString::number(i);
        if (!File(iCategory).SectionExists(section))
            break;
        result->Add(ReadSectionValues(iCategory, section));
    }
    return result;
}

void TIniFileConfiguration::WriteMultiSectionValues(
    const QString& iCategory, const QString& iPrefix, const Ref<IConfigValuesList>& iValues)
{
    TMutexLock lock(fMutex);
    TAutoSaveMemIniFile& file = File(iCategory);
    // Section names match without regard to case, so the numbered sections do too.
    const QRegularExpression numbered(
        QStringLiteral("^") + QRegularExpression::escape(iPrefix) + QStringLiteral("[0-9]+$"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& section : file.ReadSections())
        if (numbered.match(section).hasMatch())
            file.EraseSection(section);
    if (!iValues)
        return;
    const int count = iValues->GetCount();
    for (int i = 0; i < count; ++i)
        WriteSectionValues(iCategory, iPrefix + QString::number(i), iValues->GetItem(i));
}

void TIniFileConfiguration::DeleteKey(
    const QString& iCategory, const QString& iSection, const QString& iKey)
{
    TMutexLock lock(fMutex);
    File(iCategory).DeleteKey(iSection, iKey);
}

void TIniFileConfiguration::Flush()
{
    TMutexLock lock(fMutex);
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
    TMutexLock lock(fMutex);
    auto it = fIniFiles.find(iCategory);
    if (it == fIniFiles.end())
        return;
    (*it)->Flush();
    fIniFiles.erase(it);
}

void TIniFileConfiguration::ReleaseAllFiles()
{
    TMutexLock lock(fMutex);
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
