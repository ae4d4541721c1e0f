/*
 * Loads a log of slots by cutting each line at its first "=" and appending the items that
 * LoadSlotItems finds for the IDs behind it. The plain load is the filtered one with -1 for hour
 * and block, so both take the same path. The hour and block of a slot come from the configuration,
 * which is consulted only when a filter is set.
 */
#include "playlist/storage/CarmenCommercialPlaylistImporter.h"

#include "playlist/storage/LineBasedPlaylistImporter.h"
#include "playlist/storage/SchedulerLogRoutines.h"
#include "playlist/storage/StorageAttributes.h"

#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QRegularExpression>

const TClassInfo& TCarmenCommercialPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TCarmenCommercialPlaylistImporter, TBasePlaylistImporter>(
            "TCarmenCommercialPlaylistImporter",
            Attributes(ClassIDAttribute("CarmenCommercial"),
                ClassDescriptionAttribute("Carmen Commercial Log"),
                SupportsExtensionAttribute("rec"), SupportsHourFilterAttribute(),
                SupportsBlockFilterAttribute()));
    return sInfo;
}

void TCarmenCommercialPlaylistImporter::LoadSlotItems(
    const QString& iIDs, Ref<IPlaylist>& oPlaylist)
{
    oPlaylist = NewPlaylist();
    for (const QString& id : LooseFields(iIDs, u';')) {
        if (id.isEmpty() || id == QLatin1String("0"))
            continue;
        Ref<IPlaylistItem> item;
        // An ID for which the lookup leaves no item is dropped, so the list can be shorter than
        // the ID field.
        LookupItem(id, lkID, item);
        if (item)
            oPlaylist->Add(Ref<IInterface>(item));
    }
}

Ref<IPlaylist> TCarmenCommercialPlaylistImporter::DoLoadPlaylist(const QString& iFilename,
    const Ref<IItemLookup>& iLookup, TFileImportTasks iFileImportTasks,
    const Ref<IProgressIndicator>& iProgressIndicator)
{
    return DoLoadPlaylistFiltered(iFilename, -1, -1, iLookup, iFileImportTasks, iProgressIndicator);
}

Ref<IPlaylist> TCarmenCommercialPlaylistImporter::DoLoadPlaylistFiltered(const QString& iFilename,
    std::int32_t iHour, std::int32_t iBlock, const Ref<IItemLookup>& iLookup, TFileImportTasks,
    const Ref<IProgressIndicator>& iProgressIndicator)
{
    if (!iLookup)
        throw Exception(_("This import filter needs a working database connection."));
    const QStringList lines = TLineBasedPlaylistImporter::LoadLines(
        iFilename, TLineBasedPlaylistImporter::leByteOrderMark);
    const Ref<IConfiguration> config = fInstance ? fInstance->GetConfig() : nullptr;
    // The anchors make the whole setting count: "14-30" is hour 14, block 30, while "14-30x"
    // matches nothing.
    static const QRegularExpression sSlot(QStringLiteral(R"(^(\d+)-(\d+)$)"));
    Ref<IBaseProgressIndicatorAccess> progress;
    Ref<ISimpleProgressIndicatorAccess> steps;
    if (iProgressIndicator) {
        steps = iProgressIndicator->StartSimpleProgress(lines.size(), rmNone);
        // The caption goes through a second interface of the same progress object, hence the
        // separate null checks in the loop.
        progress = Supports<IBaseProgressIndicatorAccess>(steps);
    }
    Ref<IPlaylist> result = NewPlaylist();
    TUpdateScope update(result.get());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype equals = lines[i].indexOf(u'=');
        const QString slot = equals < 0 ? lines[i] : lines[i].left(equals);
        if (steps)
            steps->SetPosition(i);
        if (progress)
            progress->SetCurrentItem(slot);
        if (iHour != -1 || iBlock != -1) {
            // Without a configuration the text is empty, fails the match and drops the line. The
            // captures are compared as numbers, so "07-00" answers to hour 7 and block 0.
            const QRegularExpressionMatch m
                = sSlot.match(config ? config->ReadString(QStringLiteral("Quorvane"),
                                  QStringLiteral("CarmenCommercialImport"), slot, {})
                                     : QString());
            if (!m.hasMatch() || (iHour != -1 && m.captured(1).toInt() != iHour)
                || (iBlock != -1 && m.captured(2).toInt() != iBlock))
                continue;
        }
        // Has to be set before the lookups, so that the context is the current line while its IDs
        // are resolved.
        fCurrentContext = fCurrentFilename + u'\r' + lines[i];
        Ref<IPlaylist> spots;
        // A line without "=" is all slot name and adds no spots.
        LoadSlotItems(equals < 0 ? QString() : lines[i].mid(equals + 1), spots);
        for (std::int32_t k = 0; k < spots->GetCount(); ++k)
            result->Add(Ref<IInterface>(spots->GetItem(k)));
    }
    update.End();
    return result;
}
