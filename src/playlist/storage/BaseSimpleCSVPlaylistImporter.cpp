/*
 * Reads delimited lines of a time and two further fields, and resolves those fields to items
 * through the subclass. Lines starting with "#" may carry directives, whose values stay in
 * fOverrideItemType and fImportTasks for the lines after them, so line order matters.
 */
#include "playlist/storage/BaseSimpleCSVPlaylistImporter.h"

#include "playlist/storage/SchedulerLogRoutines.h"
#include "playlist/storage/StorageAttributes.h"

#include "core/InstanceAccess.h"
#include "core/FactoryIntf.h"

#include <QRegularExpression>

const TClassInfo& TBaseSimpleCSVPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseSimpleCSVPlaylistImporter, TLineBasedPlaylistImporter>(
            "TBaseSimpleCSVPlaylistImporter",
            Attributes(SupportsExtensionAttribute("csv"), SupportsExtensionAttribute("txt"),
                SupportsHourFilterAttribute(), SupportsBlockFilterAttribute()));
    return sInfo;
}

// Starts each parse from the caller's tasks and no type override, so directives of an earlier file
// do not carry over.
void TBaseSimpleCSVPlaylistImporter::BeginParse(const Ref<IPlaylist>& iPlaylist, std::int32_t iHour,
    std::int32_t iBlock, const Ref<IItemLookup>& iLookup, TFileImportTasks iFileImportTasks)
{
    TLineBasedPlaylistImporter::BeginParse(iPlaylist, iHour, iBlock, iLookup, iFileImportTasks);
    fOverrideItemType = pitUnknown;
    fImportTasks = iFileImportTasks;
}

void TBaseSimpleCSVPlaylistImporter::ParseLine(const QString& iLine,
    const Ref<IPlaylist>& iPlaylist, std::int32_t iHour, std::int32_t iBlock, TFileImportTasks,
    const Ref<IProgressIndicator>&)
{
    if (iLine.isEmpty())
        return;
    static const QRegularExpression sItemType(QStringLiteral(R"(^#\s+ItemType=(\S+))"));
    static const QRegularExpression sImportTasks(QStringLiteral(R"(^#\s+ImportTasks=(.*))"));
    // Both directives must be tested before the general "#" check, which would skip them as plain
    // comments.
    if (const QRegularExpressionMatch match = sItemType.match(iLine); match.hasMatch()) {
        fOverrideItemType = ItemTypeOfKey(match.captured(1), pitUnknown);
        return;
    }
    if (const QRegularExpressionMatch match = sImportTasks.match(iLine); match.hasMatch()) {
        fImportTasks = ImportTasksOf(InstanceFactory(fInstance).get(), match.captured(1));
        return;
    }
    if (iLine.startsWith(QLatin1Char('#')))
        return;
    QStringList fields = SplitItemLine(iLine);
    // Pads short lines, so the three fields read below exist even for a line with only a time.
    while (fields.size() < 3)
        fields.append(QString());
    // Seconds are optional: "08:15" and "08:15:30" both give hour 8 and minute 15.
    static const QRegularExpression sTime(QStringLiteral(R"(^(\d\d):(\d\d)(:(\d\d))?)"));
    const QRegularExpressionMatch time = sTime.match(fields[0]);
    // Checked before the filters, so a line without a time raises even when only one hour or block
    // is wanted.
    if (!time.hasMatch())
        throw EInvalidLine();
    if (!PassesFilters(time.captured(1).toInt(), time.captured(2).toInt(), iHour, iBlock))
        return;
    Ref<IPlaylistItem> item;
    ResolveLineItem(fields[1], fields[2], item);
    if (item)
        iPlaylist->Add(item);
}
