/*
 * Makes the container's content from a folder whenever it is asked for. SearchFolder lists the
 * matching files, SortFiles orders them, and DoGetPlaylist cuts the list to the item count and
 * adds a clone of each file's imported item. The persistent fields hold the search settings, not
 * the files found. Two caches save work on repeated calls: the last sort, and the imported items
 * by file name. BuildMultiPlaylist hands the same kind of list to the layout that the base class
 * caches and plays.
 */
#include "playlist/AutoFileContainerPlaylistItem.h"

#include "playlist/MultiPlaylist.h"
#include "playlist/Playlist.h"

#include "core/DateTimeRoutines.h"
#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceAccess.h"
#include "core/PersistentAttributes.h"
#include "core/SystemLogIntf.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

namespace {

// Equal within the relative resolution of a double, as time stamps are compared.
int CompareDates(TDateTime iA, TDateTime iB)
{
    // The tolerance grows with the smaller value and never falls below 1e-12. For day numbers near
    // 45000 it is 4.5e-8 days, about 4 ms; files closer together than that count as equally old.
    constexpr double kResolution = 1e-12;
    const double epsilon
        = std::max(std::min(std::fabs(iA), std::fabs(iB)) * kResolution, kResolution);
    if (std::fabs(iA - iB) <= epsilon)
        return 0;
    return iA < iB ? -1 : 1;
}

// The file's last write as the local time of its moment, to the millisecond.
TDateTime LocalModificationTime(const struct stat& iStatus)
{
    const time_t seconds = iStatus.st_mtim.tv_sec;
    struct tm local { };
    if (!localtime_r(&seconds, &local))
        return 0;
    constexpr std::int64_t kMsPerDay = 86'400'000;
    constexpr std::int64_t kUnixEpochDay = 25569; // 1970-01-01
    const std::int64_t ms
        = (std::int64_t(seconds) + local.tm_gmtoff) * 1000 + iStatus.st_mtim.tv_nsec / 1'000'000;
    // Rounds down to the earlier day, where plain division would round towards zero: -1 ms gives
    // day -1 with 86399999 ms of it passed, not day 0 with a negative time.
    const std::int64_t day = ms >= 0 ? ms / kMsPerDay : -((-ms + kMsPerDay - 1) / kMsPerDay);
    const std::int64_t days = day + kUnixEpochDay;
    const double fraction = double(ms - day * kMsPerDay) / double(kMsPerDay);
    // In a TDateTime before day 0 the time of day still counts away from zero: day -1 at 06:00 is
    // -1.25, not -0.75.
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

} // namespace

const TClassInfo& TAutoFileContainerPlaylistItem::ClassInfo()
{
    using T = TAutoFileContainerPlaylistItem;
    static const TClassInfo sInfo
        = TClassInfo::Of<T, TAggregatedPlaylistItem>("TAutoFileContainerPlaylistItem",
            Attributes(ClassIDAttribute("AutoFileContainer"),
                ClassDescriptionAttribute("Automatic File Container"),
                PersistentFields(Field(&T::fFolder, PersistentStringAttribute("Folder", "")),
                    Field(&T::fPattern, PersistentStringAttribute("Pattern", "")),
                    Field(&T::fItemCount, PersistentIntegerAttribute("ItemCount", 0)),
                    Field(&T::fSortKey, PersistentEnumAttribute("SortKey", "Date")),
                    Field(&T::fSortOrder, PersistentEnumAttribute("SortOrder", "Descending")),
                    Field(&T::fImportTasks, PersistentEnumSetListAttribute("ImportTasks", "-")))));
    return sInfo;
}

TAutoFileContainerPlaylistItem::TAutoFileContainerPlaylistItem(const Ref<IInstanceData>& iInstance)
    : TAggregatedPlaylistItem(iInstance)
{
    fAutoStartNext = true;
}

HRESULT TAutoFileContainerPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAddablePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    if (QueryInterfaceOf<ISinglePlaylistAggregatedPlaylistItem, IAutoFileContainerPlaylistItem>(
            this, iIID, oObject)
        == S_OK)
        return S_OK;
    return TAggregatedPlaylistItem::QueryInterface(iIID, oObject);
}

void TAutoFileContainerPlaylistItem::InitDefaults()
{
    TAggregatedPlaylistItem::InitDefaults();
    SetItemType(pitContainer);
    // Follows the base defaults; without a factory the import tasks stay as they were.
    if (Ref<IFactory> factory = InstanceFactory(fInstance))
        SetImportTasks(factory->GetDefaultImportTasks());
}

Ref<IPlaylist> TAutoFileContainerPlaylistItem::GetPlaylist()
{
    // Each call searches the folder again and returns a new list of clones, so edits to that list
    // do not reach the container.
    TReadScope read(this);
    return DoGetPlaylist();
}

void TAutoFileContainerPlaylistItem::LogFolderProblem(const QString& iMessage)
{
    // One warning for a run of problems: the flag stays set until a search finds files again. A
    // folder that is first missing and later empty is therefore logged once, for being missing.
    if (fFolderProblemLogged)
        return;
    fFolderProblemLogged = true;
    if (Ref<ISystemLog> log = InstanceSystemLog(fInstance))
        log->Log(lcWarning, iMessage, {}, false);
}

QList<TAutoFileContainerPlaylistItem::TFileInfo> TAutoFileContainerPlaylistItem::SearchFolder()
{
    QList<TFileInfo> files;
    // The trailing delimiter lets file names be appended directly further down. An empty folder
    // setting gives an empty list without a warning.
    QString folder = IncludeTrailingPathDelimiterOrEmpty(QString(fFolder).replace(u'\\', u'/'));
    if (folder.isEmpty())
        return files;
    const QDir dir(folder);
    if (!dir.exists()) {
        LogFolderProblem(_("The folder %1 of \"%2\" does not exist.").arg(folder, GetTitle()));
        return files;
    }
    // "*.*" takes every file, as it does in the folder searches the stations know; a
    // pattern matches without regard to case.
    std::optional<QRegularExpression> pattern;
    if (!fPattern.isEmpty() && fPattern != QLatin1String("*.*"))
        pattern.emplace(QRegularExpression::wildcardToRegularExpression(fPattern),
            QRegularExpression::CaseInsensitiveOption);
    // Only an empty pattern asks the factory which files are audio, and without a factory it then
    // matches nothing. With a pattern, "*.*" included, the name alone decides, and a file that is
    // not audio goes on to the import.
    const Ref<IFactory> factory = fPattern.isEmpty() ? InstanceFactory(fInstance) : nullptr;
    // Every entry that is not a folder, hidden ones too, with one status call each: the
    // folder may hold thousands of files.
    if (DIR* entries = opendir(QFile::encodeName(folder).constData())) {
        const int handle = dirfd(entries);
        while (const dirent* entry = readdir(entries)) {
            // Spares folders the status call. Links to folders, and entries whose type the file
            // system does not report, pass here and are caught by the S_ISDIR test, as fstatat
            // follows links.
            if (entry->d_type == DT_DIR)
                continue;
            const QString name = QFile::decodeName(entry->d_name);
            if (pattern ? !pattern->match(name).hasMatch()
                        : fPattern.isEmpty() && !(factory && factory->IsAudioFile(name)))
                continue;
            struct stat status { };
            // A link that leads nowhere is listed with nothing known of it.
            const bool known = fstatat(handle, entry->d_name, &status, 0) == 0;
            if (known && S_ISDIR(status.st_mode))
                continue;
            files.append({ folder + name, known ? std::int64_t(status.st_size) : 0,
                known ? LocalModificationTime(status) : 0 });
        }
        closedir(entries);
    }
    if (files.isEmpty())
        LogFolderProblem(
            _("The folder %1 of \"%2\" holds no matching files.").arg(folder, GetTitle()));
    else
        fFolderProblemLogged = false;
    return files;
}

void TAutoFileContainerPlaylistItem::SortFiles(QList<TFileInfo>& ioFiles)
{
    // Reuse needs the same key, the same order and an equal listing in the same sequence, so an
    // added file or a changed date leads to a new sort.
    if (fLastSort && fLastSort->Key == fSortKey && fLastSort->Order == fSortOrder
        && fLastSort->Listing == ioFiles) {
        ioFiles = fLastSort->Sorted;
        return;
    }
    // Copies the listing before it is sorted, because the next call compares its own unsorted
    // listing with this one.
    TLastSort last { fSortKey, fSortOrder, ioFiles, {} };
    const bool byName = fSortKey == skName;
    const bool descending = fSortOrder == soDescending;
    // The paths share the folder, which ends in a delimiter: the names alone decide.
    const qsizetype folder = ioFiles.isEmpty() ? 0 : ioFiles.first().Name.lastIndexOf(u'/') + 1;
    std::stable_sort(ioFiles.begin(), ioFiles.end(), [&](const TFileInfo& iA, const TFileInfo& iB) {
        const int order = byName ? CompareFilenamesNaturally(
                              QStringView(iA.Name).mid(folder), QStringView(iB.Name).mid(folder))
                                 : CompareDates(iA.Date, iB.Date);
        // Descending turns the comparison round instead of reversing the sorted list, so files
        // that compare equal keep their listing order either way.
        return descending ? order > 0 : order < 0;
    });
    last.Sorted = ioFiles;
    fLastSort = std::move(last);
}

Ref<IPlaylistItem> TAutoFileContainerPlaylistItem::CachedItem(const TFileInfo& iFile)
{
    auto it = fFileCache.find(iFile.Name);
    // Compared exactly, without the tolerance of CompareDates: a file rewritten under the same
    // name is imported again and replaces its entry.
    if (it != fFileCache.end() && it->FileInfo.Size == iFile.Size
        && it->FileInfo.Date == iFile.Date)
        return it->Item;
    Ref<IFactory> factory = InstanceFactory(fInstance);
    if (!factory)
        throw Exception(_("No factory to import %1").arg(iFile.Name));
    Ref<IPlaylistItem> item(factory->CreateFilePlaylistItem(iFile.Name, fImportTasks));
    if (!item)
        throw Exception(_("%1 cannot be imported").arg(iFile.Name));
    // Reached only after a successful import, so a file that failed is tried again on the next
    // call.
    fFileCache.insert(iFile.Name, { iFile, item });
    return item;
}

Ref<IPlaylist> TAutoFileContainerPlaylistItem::DoGetPlaylist()
{
    Ref<IPlaylist> result(static_cast<IPlaylist*>(NewObject<TPlaylist>(fInstance)));
    QList<TFileInfo> files = SearchFolder();
    SortFiles(files);
    // A count of 0 or less takes all files. The cut follows the sort: of ten files sorted by date,
    // descending, a count of 3 keeps the three newest.
    if (fItemCount > 0 && files.size() > fItemCount)
        files.resize(fItemCount);

    TUpdateScope update(result.get());
    // The list gets clones because the cached items stay behind to serve later lists.
    for (const TFileInfo& file : files)
        result->Add(Ref<IInterface>(Supports<IPlaylistItem>(CachedItem(file)->Clone())));
    update.End();
    // Every file taken is in the cache now, each once: a cache of that size holds nothing
    // else, and only a larger one has entries to drop.
    if (fFileCache.size() > files.size()) {
        QSet<QString> taken;
        taken.reserve(files.size());
        for (const TFileInfo& file : files)
            taken.insert(file.Name);
        // With five cached entries and three files taken, the two left over are dropped here;
        // erase returns the next position, so the loop does not advance it again.
        for (auto it = fFileCache.begin(); it != fFileCache.end();)
            it = taken.contains(it.key()) ? std::next(it) : fFileCache.erase(it);
    }
    return result;
}

Ref<IMultiPlaylist> TAutoFileContainerPlaylistItem::BuildMultiPlaylist(
    const Ref<IPlaylist>&, std::int32_t& oErrorCount)
{
    Ref<IMultiPlaylist> layout(
        static_cast<IMultiPlaylist*>(NewObject<TMultiPlaylist>(fInstance, false)));
    // Each layout searches the folder afresh, so files added since the last one are in it.
    layout->AddPlaylist(DoGetPlaylist(), 0, false, 0, 0, 0, {});
    // Says that errors are not counted here, not that the content has none.
    oErrorCount = 0;
    return layout;
}
