#include "db/DBImporterEngine.h"

#include "core/BugReport.h"
#include "core/EnumRoutines.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsAdapter.h"
#include "core/Translate.h"
#include "db/DBAccessIntf.h"
#include "db/DBImportSettings.h"
#include "db/DBTypes.h"
#include "playlist/PlaylistIntf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

QString KeyOf(const QString& iFilename)
{
    return iFilename.toLower();
}

QString WithExtension(const QString& iFilename, const QString& iExtension)
{
    const QFileInfo info(iFilename);
    const QString suffix = info.suffix();
    const QString base
        = suffix.isEmpty() ? iFilename : iFilename.left(iFilename.size() - suffix.size() - 1);
    return base + iExtension;
}

// A side-car whose extension may be in either case.
QString ExistingSideCar(const QString& iFilename)
{
    if (QFileInfo::exists(iFilename))
        return iFilename;
    const QFileInfo info(iFilename);
    const QString upper
        = info.path() + u'/' + info.completeBaseName() + u'.' + info.suffix().toUpper();
    return QFileInfo::exists(upper) ? upper : QString();
}

// The side-car files the item of an audio file was built from, in the order in which the
// reader looks for them: the record of our own, a field line (with its extension file), a
// title description or a cue file. A title description is one only when nothing read
// before it exists; a text file of the same name is never taken for one.
std::vector<QString> SideCarsOf(const QString& iFilename)
{
    std::vector<QString> result;
    const QString qmd = iFilename + QStringLiteral(".qmd");
    const QString pfmd = iFilename + QStringLiteral(".pfmd");
    const QString dbe = ExistingSideCar(WithExtension(iFilename, QStringLiteral(".dbe")));
    const QString dbx = ExistingSideCar(WithExtension(iFilename, QStringLiteral(".dbx")));
    const QString xml = ExistingSideCar(WithExtension(iFilename, QStringLiteral(".xml")));
    for (const QString& file : { qmd, pfmd, dbe, dbx })
        if (!file.isEmpty() && QFileInfo::exists(file))
            result.push_back(file);
    if (!xml.isEmpty() && !QFileInfo::exists(qmd) && dbe.isEmpty())
        result.push_back(xml);
    return result;
}

} // namespace

QString ImportStateCaption(TImportState iState)
{
    switch (iState) {
    case isWaiting:
        return _("Waiting...");
    case isReady:
        return _("Ready for upload");
    case isConverting:
        return _("Converting...");
    case isUploading:
        return _("Uploading...");
    case isDone:
        return _("Done");
    case isError:
        return _("Error");
    case isSkipped:
        return _("Skipped");
    }
    return QString();
}

TFileImportTasks TDBImporterWatch::AllFileImportTasks()
{
    return TFileImportTasks { fitQMD, fitTags, fitNativeTags, fitDuration, fitTilde, fitAutoCue,
        fitLoudness, fitNormalize, fitDatabaseLookup, fitUnpackPlaylists, fitAutoSaveQMD };
}

TDBImporterEngine::TDBImporterEngine(const Ref<IInstanceData>& iInstance,
    const Ref<IDBAccess>& iAccess, TTickSource iTicks, TLogSink iLog)
    : fInstance(iInstance)
    , fAccess(iAccess)
    , fTicks(std::move(iTicks))
    , fLog(std::move(iLog))
{
}

TDBImporterEngine::~TDBImporterEngine() = default;

void TDBImporterEngine::Log(const QString& iLine) const
{
    if (fLog)
        fLog(iLine);
}

void TDBImporterEngine::RemoveEntry(std::size_t iIndex)
{
    fByKey.remove(KeyOf(fEntries[iIndex]->Filename));
    fEntries.erase(fEntries.begin() + static_cast<std::ptrdiff_t>(iIndex));
}

void TDBImporterEngine::Scan(const std::vector<TDBImporterWatch>& iFolders)
{
    {
        std::lock_guard lock(fMutex);
        for (const auto& entry : fEntries)
            entry->Marked = false;
    }
    for (const TDBImporterWatch& folder : iFolders)
        if (folder.Enabled && !folder.Folder.isEmpty())
            ScanFolder(folder);
    std::lock_guard lock(fMutex);
    for (std::size_t i = fEntries.size(); i-- > 0;)
        if (!fEntries[i]->Marked && fEntries[i]->State != isDone)
            RemoveEntry(i);
}

void TDBImporterEngine::ScanFolder(const TDBImporterWatch& iFolder)
{
    const Ref<IFactory> factory = fInstance->GetFactory();
    QDir dir(QDir::fromNativeSeparators(iFolder.Folder));
    const QFileInfoList listed = dir.entryInfoList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    QFileInfoList kept;
    for (const QFileInfo& info : listed) {
        const QString name = info.fileName();
        if (name.startsWith(u'.'))
            continue;
        if (factory->IsAudioFile(name)
            || (iFolder.EmbeddedPlaylists && factory->IsPlaylistFile(name)))
            kept.append(info);
    }
    std::sort(kept.begin(), kept.end(), [](const QFileInfo& iA, const QFileInfo& iB) {
        return CompareTextNatural(iA.fileName(), iB.fileName()) < 0;
    });
    const QString prefix = dir.absolutePath() + u'/';
    for (const QFileInfo& info : kept) {
        QStringList lines;
        {
            std::lock_guard lock(fMutex);
            const QString filename = prefix + info.fileName();
            const QString key = KeyOf(filename);
            const std::int64_t size = info.size();
            const QDateTime stamp = info.lastModified();
            const std::int64_t now = fTicks();
            TImportInfo* entry = fByKey.value(key, nullptr);
            if (entry) {
                bool drop = false;
                const bool same = size == entry->FileSize && stamp == entry->TimeStamp;
                if (entry->State == isDone)
                    drop = !entry->SourceKept || !same;
                else if (entry->State == isError)
                    drop = !same || now - entry->ErrorTickCount >= kRetryMs;
                else if (entry->State == isSkipped)
                    drop = !same;
                if (drop) {
                    const auto at = std::find_if(fEntries.begin(), fEntries.end(),
                        [entry](const auto& iEntry) { return iEntry.get() == entry; });
                    RemoveEntry(static_cast<std::size_t>(at - fEntries.begin()));
                    entry = nullptr;
                }
            }
            if (!entry) {
                lines.append(QStringLiteral("%1: discovered, %2 bytes").arg(filename).arg(size));
                auto created = std::make_unique<TImportInfo>();
                created->TimeFound = QDateTime::currentDateTime();
                created->Filename = filename;
                created->FileSize = size;
                created->FileSizeAt = now;
                created->State = isWaiting;
                entry = created.get();
                fEntries.push_back(std::move(created));
                fByKey.insert(key, entry);
            } else if (entry->State == isWaiting && size == entry->FileSize) {
                if (now - entry->FileSizeAt >= kSettleMs) {
                    lines.append(QStringLiteral("%1: ready, %2 bytes").arg(filename).arg(size));
                    entry->State = isReady;
                    entry->Folder = std::make_shared<TDBImporterWatch>(iFolder);
                }
            } else if (entry->State == isWaiting) {
                lines.append(QStringLiteral("%1: changed, %2 bytes").arg(filename).arg(size));
                entry->FileSize = size;
                entry->FileSizeAt = now;
            }
            entry->Marked = true;
            entry->TimeStamp = stamp;
        }
        for (const QString& line : lines)
            Log(line);
    }
}

int TDBImporterEngine::ImportReady()
{
    int taken = 0;
    for (;;) {
        TImportInfo work;
        TImportInfo* entry = nullptr;
        {
            std::lock_guard lock(fMutex);
            for (const auto& candidate : fEntries)
                if (candidate->State == isReady) {
                    entry = candidate.get();
                    break;
                }
            if (!entry)
                break;
            entry->State = isUploading;
            work = *entry;
        }
        ++taken;
        TImportState state = isDone;
        QString id;
        QString message;
        std::vector<QString> warnings;
        bool sourceKept = false;
        try {
            id = ImportOne(work, warnings, sourceKept);
        } catch (const EFileExists& e) {
            state = isSkipped;
            message = e.Message();
        } catch (const Exception& e) {
            state = isError;
            message = e.Message();
        } catch (const std::exception& e) {
            state = isError;
            message = QString::fromUtf8(e.what());
        }
        for (const QString& warning : warnings)
            Log(warning);
        if (state == isDone)
            Log(QStringLiteral("%1: done, ID: %2").arg(work.Filename, id));
        else
            Log(QStringLiteral("%1: error: %2").arg(work.Filename, message));
        {
            std::lock_guard lock(fMutex);
            // The entry may have gone only through this thread, so it is still there.
            entry->State = state;
            entry->ID = id;
            entry->SourceKept = sourceKept;
            entry->ErrorMessage = message;
            entry->Folder.reset();
            if (state == isError)
                entry->ErrorTickCount = fTicks();
        }
        if (state == isError)
            SaveBugReport(fInstance, false, message);
    }
    return taken;
}

void TDBImporterEngine::RunCycle(const std::vector<TDBImporterWatch>& iFolders)
{
    Scan(iFolders);
    ImportReady();
}

QString TDBImporterEngine::ImportOne(
    const TImportInfo& iEntry, std::vector<QString>& oWarnings, bool& oSourceKept)
{
    const TDBImporterWatch& folder = *iEntry.Folder;
    // Looked at before the item is made: its import may save a record of our own.
    std::vector<QString> sideCars = SideCarsOf(iEntry.Filename);
    Ref<IPlaylistItem> item = fInstance->GetFactory()->CreatePlaylistItemFromFile(
        iEntry.Filename, folder.ImportTasks, Ref<IItemLookup>());
    if (!item)
        throw Exception(QStringLiteral("No item for %1").arg(iEntry.Filename));
    item->SetDatabase(QString());
    item->SetDatabaseID(QString());

    // The settings of the folder, or those the database holds for its folder now.
    Ref<IDBImportSettings> settings(NewObject<TDBImportSettings>(fInstance));
    if (folder.ImportSettingsOverride) {
        if (folder.ImportSettings)
            settings->Assign(folder.ImportSettings);
    } else
        settings->LoadForFolder(fAccess, fAccess->GetDefaultStation(), folder.DBFolder);

    QString id;
    if (Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(item)) {
        const QString problem = file->ErrorCheck();
        if (!problem.isEmpty())
            throw Exception(problem);
        Log(QStringLiteral("%1: uploading: storage %2, folder %3, policy %4")
                .arg(iEntry.Filename, settings->GetStorage(), folder.DBFolder,
                    EnumValueToKey(
                        &EnumTypeInfo<TDBOverwritePolicy>(), settings->GetOverwritePolicy())));
        Ref<IFilePlaylistItem> stored = fAccess->ImportFile(iEntry.Filename, item,
            fAccess->GetDefaultStation(), folder.DBFolder, QString(), settings, nullptr);
        id = stored ? stored->GetDatabaseID() : QString();
    } else
        id = fAccess->AddPlaylistItem(item, folder.DBFolder);
    item = nullptr;

    // The item is stored: a source that stays behind must not be imported a second time.
    QFile source(iEntry.Filename);
    oSourceKept = !source.remove();
    if (oSourceKept)
        oWarnings.push_back(QStringLiteral("%1: warning: ").arg(iEntry.Filename)
            + _("Unable to delete file: %1").arg(source.errorString()));
    for (const QString& sideCar : sideCars)
        QFile::remove(sideCar);
    // A record saved by the import itself.
    QFile::remove(iEntry.Filename + QStringLiteral(".qmd"));
    return id;
}

std::vector<TImportInfo> TDBImporterEngine::Entries() const
{
    std::lock_guard lock(fMutex);
    std::vector<TImportInfo> result;
    result.reserve(fEntries.size());
    for (const auto& entry : fEntries)
        result.push_back(*entry);
    return result;
}

void TDBImporterEngine::Prune()
{
    std::lock_guard lock(fMutex);
    if (fEntries.size() <= kKeptEntries)
        return;
    for (std::size_t i = 0; i < fEntries.size();) {
        const TImportState state = fEntries[i]->State;
        if (state == isDone || state == isError || state == isSkipped)
            RemoveEntry(i);
        else
            ++i;
    }
}
