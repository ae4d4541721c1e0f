/*
 * Exports a playlist together with its local audio files. A clone is walked first to collect the
 * file items and the names in use; only then are target names given out, the items renamed and the
 * files copied. The playlist file is written last, so an export that stops on a copy error leaves
 * none written by this call. The clone takes all the edits, as the names and database references
 * are changed for the export only.
 */
#include "playlist/storage/QVPEPlaylistExporter.h"

#include "playlist/storage/NativePlaylistXML.h"
#include "playlist/storage/StorageAttributes.h"

#include "core/DummyProgressIndicator.h"
#include "core/Exception.h"
#include "core/FileRoutines.h"
#include "core/Translate.h"

#include <QFileInfo>
#include <QSet>

#include <map>
#include <set>
#include <vector>

const TClassInfo& TQVPEPlaylistExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TQVPEPlaylistExporter, TBasePlaylistExporter>("TQVPEPlaylistExporter",
            Attributes(ClassIDAttribute("QVPEExport"), ClassDescriptionAttribute("Export Playlist"),
                SupportsExtensionAttribute("qvpe")));
    return sInfo;
}

namespace {

// iBare, or "name (2).ext", "name (3).ext" ... when a file of the export has its name
// already (compared without regard to case, for file systems that do not tell case apart).
QString UniqueBareName(const QString& iBare, QSet<QString>& ioTaken)
{
    QString name = iBare;
    const QFileInfo info(iBare);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    const QString base = info.suffix().isEmpty() ? iBare : iBare.left(iBare.size() - suffix.size());
    for (int n = 2; ioTaken.contains(name.toLower()); ++n)
        name = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
    ioTaken.insert(name.toLower());
    return name;
}

} // namespace

void TQVPEPlaylistExporter::SavePlaylist(const Ref<IPlaylist>& iPlaylist, const QString& iFilename,
    const Ref<IProgressIndicator>& iProgressIndicator)
{
    Ref<IProgressIndicator> progress = iProgressIndicator;
    EnsureProgressIndicator(progress);
    const QString target = NativeFolderOf(iFilename);
    Ref<IPlaylist> clone = Supports<IPlaylist>(iPlaylist->CloneList());
    std::vector<std::pair<Ref<IFilePlaylistItem>, QString>> files;
    std::set<QString> copies;
    QSet<QString> taken;
    // Names are only collected here. A file already in the target folder may come late in the
    // playlist, and its name must be reserved before any copied file is given one.
    clone->Traverse([&](const Ref<IPlaylistItem>& iItem) {
        iItem->SetDatabase(QString());
        iItem->SetDatabaseID(QString());
        Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(iItem);
        if (!file)
            return;
        const QString name = file->GetFilename();
        // Items whose file is not local keep their full name and are not copied, but have lost
        // their database references above.
        if (GetFileLocationType(name) != fltLocal)
            return;
        // The set holds each source once, so a file used by several items is copied once and all
        // of them get the same new name.
        if (NativeFolderOf(name) != target)
            copies.insert(name);
        else
            taken.insert(NativeBareName(name).toLower()); // already there: keeps its name
        files.emplace_back(file, name);
    });
    // Two files of one bare name from different folders get names of their own, so that
    // neither replaces the other in the export.
    std::map<QString, QString> targetNames;
    // The set is sorted, so the numbering follows the source paths and not the playlist order: of
    // "/a/x.mp3" and "/b/x.mp3", the second becomes "x (2).mp3".
    for (const QString& source : copies)
        targetNames[source] = UniqueBareName(NativeBareName(source), taken);
    for (const auto& [file, name] : files) {
        const auto renamed = targetNames.find(name);
        // A name missing from the map belongs to a file that is already in the target folder.
        file->SetFilename(renamed != targetNames.end() ? renamed->second : NativeBareName(name));
    }

    Ref<ISimpleProgressIndicatorAccess> phase
        = progress->StartSimpleProgress(static_cast<std::int64_t>(copies.size()), rmNumber);
    const Ref<IBaseProgressIndicatorAccess> ask = Supports<IBaseProgressIndicatorAccess>(phase);
    std::int64_t done = 0;
    for (const QString& source : copies) {
        QString from = source;
        from.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString to = target + targetNames[source];
        if (ask)
            ask->SetCurrentItem(targetNames[source]);
        // The flag is cleared before each try, so only the answer "retry" repeats the copy. After
        // "ignore" the item still carries its new name, and the position moves on as after a
        // copied file.
        for (bool again = true; again;) {
            again = false;
            try {
                CopyFileOrRaise(from, to, true);
            } catch (const Exception& e) {
                const QString message = _("Error copying %1 to %2: %3").arg(from, to, e.Message());
                // Without anyone to ask, the export stops with the reason.
                if (!ask)
                    throw Exception(message);
                switch (ask->QueryAbortRetryIgnore(message)) {
                case ariAbort:
                    throw Exception(_("Process aborted."));
                case ariRetry:
                    again = true;
                    break;
                case ariIgnore:
                    break;
                }
            }
        }
        if (phase)
            phase->SetPosition(++done);
    }
    SaveNativePlaylistXML(clone, iFilename);
}
