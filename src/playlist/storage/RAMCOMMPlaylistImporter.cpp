/*
 * Turns the comma separated records of a log into advertising items, with the open block held as
 * state between lines. BeginImport settles the folder and extension first; ParseLine then updates
 * fCurrentHour and fCurrentBlock at block records and tests each spot against what they hold at
 * that moment. Lines must therefore be parsed in file order, block records included, even when a
 * single hour is wanted.
 */
#include "playlist/storage/RAMCOMMPlaylistImporter.h"

#include "playlist/storage/SchedulerLogRoutines.h"
#include "playlist/storage/StorageAttributes.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"

#include <QRegularExpression>

const TClassInfo& TRAMCOMMPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TRAMCOMMPlaylistImporter, TLineBasedPlaylistImporter>(
            "TRAMCOMMPlaylistImporter",
            Attributes(ClassIDAttribute("RAMCOMM"), ClassDescriptionAttribute("RAM-COMM"),
                SupportsExtensionAttribute("txt"), SupportsHourFilterAttribute(),
                SupportsBlockFilterAttribute()));
    return sInfo;
}

void TRAMCOMMPlaylistImporter::BeginImport(
    const QString& iFilename, const Ref<IItemLookup>& iLookup)
{
    TLineBasedPlaylistImporter::BeginImport(iFilename, iLookup);
    QString folder = iFilename;
    // With one kind of separator left, a single search finds the last. "C:\logs\a.txt" gives
    // "C:/logs/"; for a bare name lastIndexOf returns -1, so truncating at 0 leaves the folder
    // empty.
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    folder.truncate(folder.lastIndexOf(QLatin1Char('/')) + 1);
    fBaseDir = folder;
    fExtension = QStringLiteral(".mp3");
    if (Ref<IConfiguration> config = fInstance->GetConfig()) {
        const QString category = QStringLiteral("Quorvane");
        const QString section = QStringLiteral("RAM-COMM");
        fBaseDir = config->ReadString(category, section, QStringLiteral("BaseDir"), fBaseDir);
        fExtension
            = config->ReadString(category, section, QStringLiteral("FileExtension"), fExtension);
    }
    // An empty folder stays empty, since a lone slash would turn a relative file name into one at
    // the root.
    if (!fBaseDir.isEmpty() && !fBaseDir.endsWith(QLatin1Char('/'))
        && !fBaseDir.endsWith(QLatin1Char('\\')))
        fBaseDir += QLatin1Char('/');
}

void TRAMCOMMPlaylistImporter::ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist,
    std::int32_t iHour, std::int32_t iBlock, TFileImportTasks iFileImportTasks,
    const Ref<IProgressIndicator>&)
{
    if (iLine.trimmed().isEmpty())
        return;
    const QStringList fields = StrictFields(iLine, QLatin1Char(','));
    if (fields.isEmpty())
        return;
    const QString& record = fields[0];
    if (record == QLatin1String("20")) {
        static const QRegularExpression sTime(QStringLiteral(R"(^(\d\d):(\d\d)$)"));
        const QRegularExpressionMatch match
            = fields.size() > 1 ? sTime.match(fields[1]) : QRegularExpressionMatch();
        // "07:30" gives hour 7 and block 30.
        if (match.hasMatch()) {
            fCurrentHour = match.captured(1).toInt();
            fCurrentBlock = match.captured(2).toInt();
        }
    } else if (record == QLatin1String("21")) {
        // No wanted hour or block other than "take all" equals -1, so spots after this record are
        // left out once a filter is set and kept when the whole file loads.
        fCurrentHour = -1;
        fCurrentBlock = -1;
    } else if (record == QLatin1String("11") && fields.size() > 1
        && PassesFilters(fCurrentHour, fCurrentBlock, iHour, iBlock)) {
        // Folder "D:/carts/", cart 1234 and ".mp3" name "D:/carts/1234.mp3".
        Ref<IPlaylistItem> item = ItemFromFile(fBaseDir + fields[1] + fExtension, iFileImportTasks);
        if (!item)
            return;
        item->SetItemType(pitAdvertising);
        // The title is the fifth field; a shorter record keeps the title the item already has.
        if (fields.size() > 4)
            item->SetTitle(fields[4]);
        iPlaylist->Add(item);
    }
}
