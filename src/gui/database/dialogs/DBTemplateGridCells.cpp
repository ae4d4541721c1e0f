/*
 * Turns a template position into the texts and the row height that a grid shows for it. The static
 * helpers need only numbers or the item itself, while SourceText also reads the folder tree, the
 * sub-playlists, the advertising configuration and the describe function that the owner puts into
 * the public fields. The two pointers are borrowed and must stay valid while SourceText may run;
 * left null, they lead to a fallback text.
 */
#include "gui/database/dialogs/DBTemplateGridCells.h"

#include "db/intf/FolderTreeNode.h"
#include "scheduler/model/DBAdvertisingConfig.h"
#include "scheduler/model/DBTemplateIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <algorithm>
#include <cmath>

QString TDBTemplateGridCells::TimeText(double iOffset, bool iOverflow)
{
    if (iOverflow)
        return QStringLiteral("-");
    // The formatter gets the absolute value and the sign goes in front by hand, so -90 seconds
    // read "-00:01:30".
    const QString text = FormatTimeValue(QStringLiteral("hh:nn:ss"), false, std::fabs(iOffset));
    return iOffset < 0 ? QStringLiteral("-") + text : text;
}

QString TDBTemplateGridCells::DurationText(double iSeconds)
{
    return FormatTimeValue(QStringLiteral("hh:nn:ss"), false, iSeconds);
}

QString TDBTemplateGridCells::UnderrunTimeText(double iOffset, double iUnderrun)
{
    // A position at 1800 with a gap of 120 gives 1680, shown as "00:28:00".
    return TimeText(iOffset - iUnderrun, false);
}

int TDBTemplateGridCells::RowHeight(double iSeconds)
{
    // The division is cut to whole pixels: 300 seconds give 30, while anything below 250 stays at
    // 24.
    return std::max(kDefaultRowHeight, static_cast<int>(iSeconds / 10));
}

QString TDBTemplateGridCells::SourceText(const Ref<IDBTemplateItem>& iItem)
{
    if (const auto random = Supports<IBaseRandomDBTemplateItem>(iItem))
        return Folders ? Folders->NameOfID(random->GetFolder()) : QStringLiteral("?");
    if (const auto sub = Supports<ISubPlaylistDBTemplateItem>(iItem)) {
        const std::int32_t index = sub->GetSubPlaylist();
        if (index < 0 || static_cast<std::size_t>(index) >= SubPlaylists.size())
            return QStringLiteral("?");
        return SubPlaylists[static_cast<std::size_t>(index)].Name;
    }
    if (const auto dummy = Supports<IDummyDBTemplateItem>(iItem))
        return dummy->GetItemTitle();
    if (const auto specific = Supports<ISpecificDBTemplateItem>(iItem)) {
        const QString id = specific->GetItem();
        const auto found = fIDAndTitleCache.constFind(id);
        // Comparing with the end, not testing the text, lets an empty description count as cached
        // too.
        if (found != fIDAndTitleCache.constEnd())
            return found.value();
        ++fLookups;
        const QString text = DescribeItem ? DescribeItem(id) : id;
        // Reached only when the description succeeded; after an exception the next call asks
        // again.
        fIDAndTitleCache.insert(id, text);
        return text;
    }
    if (const auto music = Supports<IMusicDBTemplateItem>(iItem))
        return _("Block %1").arg(music->GetBlock());
    if (const auto ad = Supports<IAdvertisingDBTemplateItem>(iItem))
        return AdConfig ? AdConfig->GetBlockName(ad->GetBlock(), true)
                        : QString::number(ad->GetBlock());
    return iItem ? iItem->GetSummary() : QString();
}

QString TDBTemplateGridCells::FilterText(const Ref<IDBTemplateItem>& iItem)
{
    const auto random = Supports<IBaseRandomDBTemplateItem>(iItem);
    if (!random)
        return {};
    QStringList parts;
    // A type of 0 adds no part, so a position without type and conditions gives an empty text.
    if (const TPlaylistItemType type = random->GetItemType(); type != 0)
        parts << QStringLiteral("Type=%1").arg(
            EnumValueToCaption(&EnumTypeInfo<TPlaylistItemType>(), static_cast<int>(type)));
    if (const Ref<IStrings> attributes = random->GetAttributes()) {
        QStringList conditions;
        for (int i = 0; i < attributes->GetCount(); ++i)
            conditions << attributes->GetItem(i);
        if (!conditions.isEmpty())
            parts << conditions.join(QStringLiteral(", "));
    }
    return parts.join(QStringLiteral(", "));
}
