/*
 * Turns directory listings into database items in two passes over one shared list, fEntries, which
 * fByKey indexes by path. Scan compares what is on disk with what an entry recorded earlier and
 * moves its state on; ImportReady takes the ready entries, has ImportOne store them and writes the
 * outcome back. An exception out of ImportOne becomes isSkipped or isError, and its normal return
 * isDone. SetJournal has to come before the first ImportReady, because the records it reads decide
 * the overwrite policy for a file whose upload was cut off.
 */
#include "db/DBImporterEngine.h"

#include "core/FileRoutines.h"

#include "core/BugReport.h"
#include "core/EnumRoutines.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsAdapter.h"
#include "core/Translate.h"
#include "db/intf/DBAccessIntf.h"
#include "db/DBImportFile.h"
#include "db/intf/DBImportSettings.h"
#include "db/intf/DBTypes.h"
#include "playlist/intf/ContainerItemIntf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <algorithm>

namespace {

// The key of fByKey. Spellings that differ only in case meet in one entry: "/in/Song.MP3" and
// "/in/song.mp3" both give "/in/song.mp3". Insertion, lookup and removal must all build the key
// here, or an entry could no longer be found by its path.
QString KeyOf(const QString& iFilename)
{
    return iFilename.toLower();
}

// Replaces the last extension and leaves earlier dots alone: "/in/a.b.mp3" with ".dbe" loses 3 + 1
// characters and becomes "/in/a.b.dbe". A name without an extension just gets the new one
// appended.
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
    // Second try with the extension in capitals: for "/in/Song.dbe" this is "/in/Song.DBE". An
    // empty answer means that neither exists, which SideCarsOf relies on.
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
    // An .xml beside a .qmd or .dbe is left out of the result, and so stays on disk when ImportOne
    // deletes the side-cars.
    if (!xml.isEmpty() && !QFileInfo::exists(qmd) && dbe.isEmpty())
        result.push_back(xml);
    return result;
}

} // namespace

// The default both for a new TDBImporterWatch and for a new TDBImporterFolder, so a task added
// here is switched on in both.
TFileImportTasks TDBImporterWatch::AllFileImportTasks()
{
    return TFileImportTasks { fitQMD, fitTags, fitNativeTags, fitDuration, fitTilde, fitAutoCue,
        fitLoudness, fitNormalize, fitDatabaseLookup, fitUnpackPlaylists, fitAutoSaveQMD };
}

// The log sink may be empty, since Log tests it; the tick source must be callable, as ScanFolder
// and ImportReady call it without a test.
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

// The caller holds fMutex. The key goes first because it is computed from the entry's file name,
// which is destroyed with the entry. Later entries move down by one index, so a loop that removes
// must run backwards, as in Scan, or stay on the same index, as in Prune.
void TDBImporterEngine::RemoveEntry(std::size_t iIndex)
{
    fByKey.remove(KeyOf(fEntries[iIndex]->Filename));
    fEntries.erase(fEntries.begin() + static_cast<std::ptrdiff_t>(iIndex));
}

// Works by mark and sweep: all marks are cleared, ScanFolder marks what it finds, and what is
// still unmarked at the end is dropped. The lock is released in between, so Entries can answer
// while a slow folder is being listed.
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
    // Entries whose file vanished or whose folder is no longer scanned go here, whether waiting,
    // ready, skipped or failed. Done ones stay, because a successful import normally deletes the
    // source and the status list would otherwise lose its results at the next scan.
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
    // The side-car files of an audio file go with it and are never imported on their own
    // (a title description or a text file of the same name is no playlist).
    QSet<QString> audioNames;
    QSet<QString> audioBases;
    for (const QFileInfo& info : listed)
        if (!info.fileName().startsWith(u'.') && factory->IsAudioFile(info.fileName())) {
            audioNames.insert(info.fileName());
            audioBases.insert(info.completeBaseName());
        }
    // Asked only about playlist files, to keep a side-car from being taken for one. "Song.mp3.qmd"
    // minus its 4-character suffix is "Song.mp3" and is looked up in audioNames; "Song.xml" has
    // the base "Song" and is looked up in audioBases.
    const auto isSideCar = [&](const QFileInfo& iInfo) {
        const QString name = iInfo.fileName();
        for (const QLatin1String suffix : { QLatin1String(".qmd"), QLatin1String(".pfmd") })
            if (name.endsWith(suffix, Qt::CaseInsensitive)
                && audioNames.contains(name.chopped(suffix.size())))
                return true;
        static const QStringList sReplacing { QStringLiteral("dbe"), QStringLiteral("dbx"),
            QStringLiteral("xml"), QStringLiteral("txt") };
        return sReplacing.contains(iInfo.suffix().toLower())
            && audioBases.contains(iInfo.completeBaseName());
    };
    QFileInfoList kept;
    for (const QFileInfo& info : listed) {
        const QString name = info.fileName();
        if (name.startsWith(u'.'))
            continue;
        if (factory->IsAudioFile(name)
            || (iFolder.EmbeddedPlaylists && factory->IsPlaylistFile(name) && !isSideCar(info)))
            kept.append(info);
    }
    // New files are appended to fEntries in this order, and ImportReady searches from the front,
    // so the sort also settles the import order of files found in the same scan.
    std::sort(kept.begin(), kept.end(), [](const QFileInfo& iA, const QFileInfo& iB) {
        return CompareTextNatural(iA.fileName(), iB.fileName()) < 0;
    });
    const QString prefix = dir.absolutePath() + u'/';
    for (const QFileInfo& info : kept) {
        // Lines are gathered while the lock is held and logged after its release, as the sink must
        // not run under it. The lock is taken per file, so other threads get their turn between
        // two files.
        QStringList lines;
        {
            std::lock_guard lock(fMutex);
            const QString filename = prefix + info.fileName();
            const QString key = KeyOf(filename);
            const std::int64_t size = info.size();
            const QDateTime stamp = info.lastModified();
            const std::int64_t now = fTicks();
            TImportInfo* entry = fByKey.value(key, nullptr);
            // Decides whether a finished entry gives way to a new one for the same path. A failure
            // at tick 5,000 with an unchanged file is dropped from tick 65,000 on; the new entry
            // then starts as waiting, so the next attempt comes at tick 75,000 at the earliest.
            // Waiting and ready entries are not touched here.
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
            // The settling time starts with FileSizeAt. The raw pointer is taken before the move
            // into fEntries and stays valid when the vector grows, since only the unique pointers
            // are relocated; fByKey depends on this.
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
                // With a size first seen at tick 0, a scan at 9,999 leaves the file waiting and
                // one at 10,000 makes it ready. A file therefore needs at least two scans before
                // it is imported.
                if (now - entry->FileSizeAt >= kSettleMs) {
                    lines.append(QStringLiteral("%1: ready, %2 bytes").arg(filename).arg(size));
                    entry->State = isReady;
                    // The folder is copied at this moment, so the import runs with the settings of
                    // the scan that found the file ready, even if they are edited afterwards.
                    entry->Folder = std::make_shared<TDBImporterWatch>(iFolder);
                }
            } else if (entry->State == isWaiting) {
                lines.append(QStringLiteral("%1: changed, %2 bytes").arg(filename).arg(size));
                // A new size restarts the settling time, so a file that is still being copied
                // keeps waiting for as long as it grows between scans.
                entry->FileSize = size;
                entry->FileSizeAt = now;
            }
            // The mark saves the entry from the sweep at the end of Scan. The time stamp is what
            // the next scan compares with and what the journal records.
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
    // The search starts anew for each file, because the list is unlocked during an import and
    // Prune may shift the indexes meanwhile.
    for (;;) {
        TImportInfo work;
        TImportInfo* entry = nullptr;
        {
            std::lock_guard lock(fMutex);
            for (const auto& candidate : fEntries)
                if (candidate->State == isReady) {
                    // The raw pointer outlives the lock. That holds because Prune leaves
                    // isUploading and isConverting entries alone and Scan runs on this same
                    // thread.
                    entry = candidate.get();
                    break;
                }
            if (!entry)
                break;
            // Set under the same lock as the search, so that Prune and the next search already see
            // the entry as taken. The import then reads the copy in work without locking.
            entry->State = isUploading;
            work = *entry;
        }
        ++taken;
        if (fStatus)
            fStatus();
        TInterruptedImport interrupted;
        // A record is used up by the first attempt at its file. If that attempt fails, a later one
        // in this run follows the normal overwrite policy.
        const auto was = std::find_if(fInterrupted.begin(), fInterrupted.end(),
            [&](const TInterruptedImport& iImport) { return iImport.Filename == work.Filename; });
        if (was != fInterrupted.end()) {
            interrupted = *was;
            fInterrupted.erase(was);
        }
        // Written before any work starts, so a program killed during the import leaves the record
        // behind for the next SetJournal.
        WriteJournal(&work, interrupted);
        TImportState state = isDone;
        QString id;
        QString message;
        std::vector<QString> warnings;
        bool sourceKept = false;
        try {
            id = ImportOne(*entry, work, interrupted, warnings, sourceKept);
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
        // The attempt is over, whatever its outcome, so its record goes; imports interrupted
        // earlier and not tried yet stay in the journal.
        WriteJournal(nullptr, {});
        if (fStatus)
            fStatus();
        if (state == isError)
            SaveBugReport(fInstance, false, message);
    }
    return taken;
}

// An empty path switches the journal off. The path is kept even when the file does not exist yet,
// so that WriteJournal can create it.
void TDBImporterEngine::SetJournal(const QString& iPath)
{
    fJournal = iPath;
    fInterrupted.clear();
    QFile file(iPath);
    if (iPath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Each record takes three lines: name, size and time in milliseconds. The closing line break
    // yields one empty element, so two records split into 7; the loop takes those at 0 and 3 and
    // stops at 6, where 6 + 2 is not below 7. A cut-off record is passed over in the same way.
    for (qsizetype i = 0; i + 2 < lines.size(); i += 3) {
        TInterruptedImport import;
        import.Filename = lines[i];
        import.FileSize = lines[i + 1].toLongLong();
        import.TimeStamp = QDateTime::fromMSecsSinceEpoch(lines[i + 2].toLongLong());
        // A source that is gone cannot be tried again, so its record would stay in the journal
        // without ever being used up.
        if (QFileInfo::exists(import.Filename))
            fInterrupted.push_back(import);
    }
}

void TDBImporterEngine::WriteJournal(
    const TImportInfo* iEntry, const TInterruptedImport& iInterrupted)
{
    if (fJournal.isEmpty())
        return;
    // The interrupted imports not tried yet stay recorded; so does the one under way
    // when it was interrupted before (its size and time as recorded then).
    std::vector<TInterruptedImport> records = fInterrupted;
    if (iEntry) {
        if (!iInterrupted.Filename.isEmpty())
            records.push_back(iInterrupted);
        else
            records.push_back({ iEntry->Filename, iEntry->FileSize, iEntry->TimeStamp });
    }
    if (records.empty()) {
        QFile::remove(fJournal);
        return;
    }
    QString text;
    for (const TInterruptedImport& record : records)
        text += QStringLiteral("%1\n%2\n%3\n")
                    .arg(record.Filename)
                    .arg(record.FileSize)
                    .arg(record.TimeStamp.toMSecsSinceEpoch());
    QDir().mkpath(QFileInfo(fJournal).absolutePath());
    // QSaveFile writes to a temporary file and replaces the journal on commit, so a stop in the
    // middle of writing leaves the previous records intact. A failure is only logged, and the
    // import goes on without an up-to-date journal.
    QSaveFile file(fJournal);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text.toUtf8());
        if (file.commit())
            return;
    }
    Log(_("Unable to write %1: %2").arg(fJournal, file.errorString()));
}

// The scan comes first, so a file that becomes ready in it is imported in the same cycle.
void TDBImporterEngine::RunCycle(const std::vector<TDBImporterWatch>& iFolders)
{
    Scan(iFolders);
    if (fStatus)
        fStatus();
    ImportReady();
}

// Makes the item, settles the settings, stores the item and deletes the files, in that order. A
// failure on the way leaves as an exception before the deletion is reached, so the source and its
// side-cars are still there for another attempt.
QString TDBImporterEngine::ImportOne(TImportInfo& ioEntry, const TImportInfo& iEntry,
    const TInterruptedImport& iInterrupted, std::vector<QString>& oWarnings, bool& oSourceKept)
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
    if (const Ref<IEmbeddedPlaylistPlaylistItem> embedded
        = Supports<IEmbeddedPlaylistPlaylistItem>(item)) {
        // A playlist file without entries makes no item; an entry whose file is gone
        // (imported on its own before, say) is left out without a word.
        const Ref<IPlaylist> playlist = embedded->GetPlaylist();
        // Counted before entries with missing files are taken out, so a playlist that loses all
        // its entries below is still stored.
        if (playlist->GetCount() == 0)
            throw Exception(_("The playlist %1 has no entries").arg(iEntry.Filename));
        // Backwards, so that a deletion does not shift entries still to be looked at. Entries that
        // are not local files, such as streams, stay untested.
        for (int i = playlist->GetCount() - 1; i >= 0; --i) {
            const Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(playlist->GetItem(i));
            if (file && GetFileLocationType(file->GetFilename()) == fltLocal
                && !QFileInfo::exists(file->GetFilename()))
                playlist->Delete(i);
        }
    }

    // The settings of the folder, or those the database holds for its folder now.
    Ref<IDBImportSettings> settings(NewObject<TDBImportSettings>(fInstance));
    // With the override on but no settings given, the defaults of the new object apply.
    if (folder.ImportSettingsOverride) {
        if (folder.ImportSettings)
            settings->Assign(folder.ImportSettings);
    } else
        settings->LoadForFolder(fAccess, fAccess->GetDefaultStation(), folder.DBFolder);
    if (settings->GetItemType() != pitUnknown)
        item->SetItemType(settings->GetItemType());

    QString id;
    if (Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(item)) {
        const QString problem = file->ErrorCheck();
        if (!problem.isEmpty())
            throw Exception(problem);
        TImportTranscode transcode;
        // The callback reports a conversion: it changes the listed entry rather than the copy,
        // because Entries shows the former, and releases the lock before calling the status sink.
        // The null result means no progress is followed.
        Ref<IFilePlaylistItem> stored = transcode.Run(fInstance, settings, file, [&] {
            Log(QStringLiteral("%1: converting").arg(iEntry.Filename));
            {
                std::lock_guard lock(fMutex);
                ioEntry.State = isConverting;
            }
            if (fStatus)
                fStatus();
            return Ref<IProgressIndicator>();
        });
        // Named after the item that Run returned, not the source, so that the name fits what is
        // uploaded.
        const QString target = ImportTargetName(fInstance, settings, stored);
        // A file whose upload was under way when the importer stopped may be stored
        // already: it is not stored a second time under another name.
        TDBOverwritePolicy policy = settings->GetOverwritePolicy();
        // Size and time must match as well as the name: a file replaced since the interruption is
        // different content and follows the normal policy.
        const bool interrupted = iInterrupted.Filename == iEntry.Filename
            && iInterrupted.FileSize == iEntry.FileSize
            && iInterrupted.TimeStamp == iEntry.TimeStamp;
        if (interrupted)
            policy = opSkip;
        Log(QStringLiteral("%1: uploading: storage %2, filename %3, folder %4, policy %5")
                .arg(iEntry.Filename, settings->GetStorage(), target, folder.DBFolder,
                    EnumValueToKey(&EnumTypeInfo<TDBOverwritePolicy>(), policy)));
        try {
            stored = fAccess->UploadFile(stored->GetFilename(), stored, settings->GetStorage(),
                target, folder.DBFolder, QString(), policy, nullptr);
        } catch (const EFileExists& e) {
            // An ordinary conflict passes unchanged. After an interruption the message also
            // explains why the source stays; both cases end as isSkipped in ImportReady.
            if (!interrupted)
                throw;
            throw EFileExists(e.Message() + QStringLiteral("; ")
                + _("the importer stopped while this file was uploaded, so it may be in the "
                    "library already: the source stays"));
        }
        id = stored ? stored->GetDatabaseID() : QString();
    } else
        id = fAccess->AddPlaylistItem(item, folder.DBFolder);
    // Gives up the last reference held here before the source is deleted; file and stored ended
    // with their block.
    item = nullptr;

    // The item is stored: a source that stays behind must not be imported a second time.
    QFile source(iEntry.Filename);
    // A failed deletion does not undo the import. The flag makes ScanFolder keep the done entry
    // while the file is unchanged; without it the next scan would take the source for a new file.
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

// Works all or nothing: up to 200 entries nothing happens, beyond that every finished entry goes.
// With 201 entries, 150 of them finished, 51 remain.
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
