/*
 * Turns each text line into at most one playlist item. ParseLine applies option lines first, then
 * the time and the hour filter, then block lines and the block filter, and builds an item last;
 * this order decides which lines still have an effect in a filtered import. The current hour, the
 * current block and the two options carry over from line to line, so lines must come in file order
 * after BeginParse.
 */
#include "playlist/storage/TPIPlaylistImporter.h"

#include "playlist/storage/SchedulerLogRoutines.h"
#include "playlist/storage/StorageAttributes.h"

#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/Translate.h"

#include <QRegularExpression>

const TClassInfo& TTPIPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TTPIPlaylistImporter, TLineBasedPlaylistImporter>("TTPIPlaylistImporter",
            Attributes(ClassIDAttribute("TPI"),
                ClassDescriptionAttribute("TPI Text Playlist Import File"),
                SupportsExtensionAttribute("txt"), SupportsExtensionAttribute("tpi"),
                SupportsHourFilterAttribute(), SupportsBlockFilterAttribute()));
    return sInfo;
}

void TTPIPlaylistImporter::BeginParse(const Ref<IPlaylist>& iPlaylist, std::int32_t iHour,
    std::int32_t iBlock, const Ref<IItemLookup>& iLookup, TFileImportTasks iFileImportTasks)
{
    TLineBasedPlaylistImporter::BeginParse(iPlaylist, iHour, iBlock, iLookup, iFileImportTasks);
    // Both options are set anew for each import, because "O" lines change them for all the lines
    // that follow.
    fOverrideItemType = pitUnknown;
    fImportTasks = iFileImportTasks;
}

void TTPIPlaylistImporter::ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist,
    std::int32_t iHour, std::int32_t iBlock, TFileImportTasks, const Ref<IProgressIndicator>&)
{
    enum { fTime, fTiming, fType, fValue, fOption, fArtist, fItemType };
    if (iLine.trimmed().isEmpty())
        return;
    QStringList fields = SplitItemLine(iLine);
    // Time, timing, type and value can now be indexed without a check; the fields behind them
    // still need a test of the size.
    while (fields.size() < 4)
        fields.append(QString());
    const QString type = fields[fType];

    // Handled before the filters, so an option also counts when it stands among lines of a skipped
    // hour or block. Unknown option names are ignored.
    if (type == QLatin1String("O")) {
        if (fields.size() <= fOption)
            throw EInvalidLine(_("The option line has no value."));
        if (fields[fValue] == QLatin1String("ItemType"))
            fOverrideItemType = ItemTypeOfKey(fields[fOption], pitUnknown);
        else if (fields[fValue] == QLatin1String("ImportTasks"))
            fImportTasks = ImportTasksOf(InstanceFactory(fInstance).get(), fields[fOption]);
        return;
    }

    const std::optional<TDateTime> time = LineTimeOfDay(fields[fTime], fCurrentHour);
    // Tests fCurrentHour and not the time, which may be missing. Block lines of a skipped hour end
    // here too and do not advance the block number.
    if (iHour != -1 && fCurrentHour != iHour)
        return;

    std::optional<TTiming> timing;
    // Any other text leaves the timing empty, without an error, and the item then keeps its own.
    if (fields[fTiming].size() == 1) {
        switch (fields[fTiming][0].unicode()) {
        case 'N':
            timing = timNormal;
            break;
        case 'H':
            timing = timHard;
            break;
        case 'S':
            timing = timSoft;
            break;
        case 'B':
            timing = timBacktimed;
            break;
        case 'F':
            timing = timFixed;
            break;
        case 'E':
            timing = timExcluded;
            break;
        default:
            break;
        }
    }
    // Covers H and S only. The check below guarantees that the time read for SetFixTime further
    // down exists; it runs before the type is looked at, so it also applies to block and remark
    // lines.
    const bool fixed = timing == timHard || timing == timSoft;
    if (fixed && !time)
        throw EInvalidLine(_("Start time must be given if timing is H or S"));

    if (type == QLatin1String("B")) {
        bool numbered = false;
        const std::int32_t number = fields[fValue].toInt(&numbered);
        // While fHaveContent is false an unnumbered block becomes 1: block lines with no number,
        // "7" and no number give 1, 7 and 8.
        fCurrentBlock = numbered ? number : (fHaveContent ? fCurrentBlock + 1 : 1);
        fHaveContent = true;
        return;
    }
    // Stands behind the block lines, which must update the number even when their block is
    // filtered out.
    if (iBlock != -1 && fCurrentBlock != iBlock)
        return;

    Ref<IPlaylistItem> item;
    if (type == QLatin1String("D")) {
        Ref<IFactory> factory = InstanceFactory(fInstance);
        item = factory ? factory->CreateDummyPlaylistItem() : Ref<IPlaylistItem>();
        if (item)
            item->SetTitle(fields[fValue]);
    } else if (type == QLatin1String("E") || type == QLatin1String("I")) {
        const QString id = fields[fValue].trimmed();
        if (id.isEmpty())
            throw EInvalidLine(_("ID field missing"));
        LookupItem(id, type == QLatin1String("E") ? lkExternalID : lkInternalID, item);
    } else if (type == QLatin1String("F")) {
        item = ItemFromFile(fields[fValue], fImportTasks);
        if (item) {
            // The override comes first, so that an item type on the line itself wins and the
            // override serves as its fallback.
            if (fOverrideItemType != pitUnknown)
                item->SetItemType(fOverrideItemType);
            if (fields.size() > fOption)
                item->SetTitle(fields[fOption]);
            if (fields.size() > fArtist)
                item->SetArtist(fields[fArtist]);
            if (fields.size() > fItemType)
                item->SetItemType(ItemTypeOfKey(fields[fItemType], item->GetItemType()));
        }
    } else if (type == QLatin1String("R")) {
        return;
    } else {
        throw EInvalidLine(_("Unsupported line type: %1").arg(type));
    }
    // A dummy, lookup or file that gave no item drops the line without an error.
    if (!item)
        return;
    if (timing) {
        item->SetTiming(*timing);
        if (fixed)
            item->SetFixTime(*time);
        item->SetCustomized(true);
    }
    iPlaylist->Add(item);
}
