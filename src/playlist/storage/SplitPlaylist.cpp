/*
 * Walks a playlist once and gives its items to part numbers that can only rise. Duration mode
 * builds the playlists in iParts during the walk, since the next cut depends on the length reached
 * so far; the other cutting modes gather items by number and build the playlists afterwards. The
 * mode and its parameter are checked before the walk but after iParts is cleared, so a throw from
 * those checks leaves it empty.
 */
#include "playlist/storage/SplitPlaylist.h"

#include "core/DateTimeRoutines.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QList>

#include <map>

namespace {

bool IsTitleMode(TPlaylistSplitMode iMode)
{
    return iMode == smTitle || iMode == smExactTitle || iMode == smTitleRemove
        || iMode == smExactTitleRemove;
}

// With the parameter "News", the title "News at 7" matches in the two containing modes but not in
// the exact ones. Every title contains an empty text, which is why SplitPlaylist refuses an empty
// parameter beforehand.
bool TitleMatches(TPlaylistSplitMode iMode, const QString& iTitle, const QString& iParameter)
{
    if (iMode == smTitle || iMode == smTitleRemove)
        return iTitle.contains(iParameter, Qt::CaseSensitive);
    return iTitle == iParameter;
}

} // namespace

void SplitPlaylist(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iPlaylist,
    TPlaylistSplitMode iMode, std::int32_t iFirstPart, TPlaylistParts& iParts,
    const QString& iParameter)
{
    iParts.clear();
    if (iMode == smAutomatic)
        throw Exception(QStringLiteral("Automatic splitting is done by the format itself"));
    if (iMode == smNone) {
        iParts[iFirstPart] = Supports<IPlaylist>(iPlaylist->CloneList());
        return;
    }
    double limit = 0;
    if (iMode == smDuration) {
        limit = ParseDuration(iParameter, 0);
        // A limit of 0 would count as reached after any item, so it is refused.
        if (limit == 0)
            throw Exception(_("When splitting by duration, a valid duration must be specified."));
    }
    if (IsTitleMode(iMode) && iParameter.isEmpty())
        throw Exception(_("Title was not specified."));

    Ref<IFactory> factory = InstanceFactory(iInstance);
    std::int32_t part = iFirstPart;
    std::int32_t index = 0;
    // Tests the position in the source list, not whether the current part has items. When
    // separators are dropped, two in a row therefore skip a number: with first part 0, the items
    // A, X, X, B put A in part 0 and B in part 2.
    const auto startPart = [&] {
        if (index > 0)
            ++part;
    };
    // The items of each part, added to it in one update, so that its times are worked out
    // once rather than after every item (a long log would take quadratic time). Splitting
    // by duration reads the times after every item and so adds them one by one.
    std::map<std::int32_t, QList<Ref<IPlaylistItem>>> collected;
    const auto append = [&](const Ref<IPlaylistItem>& iItem) { collected[part].append(iItem); };
    const std::int32_t count = iPlaylist->GetCount();
    for (; index < count; ++index) {
        Ref<IPlaylistItem> item = iPlaylist->GetItem(index);
        switch (iMode) {
        case smFixedTime: {
            const TTiming timing = item->GetTiming();
            // The cut comes before the append, so the item with the fixed time opens the new part.
            if (timing == timHard || timing == timSoft)
                startPart();
            append(item);
            break;
        }
        case smDuration: {
            // The map makes a null entry for a new number, and the playlist is created when its
            // first item arrives; a cut after the last item thus leaves no empty part.
            Ref<IPlaylist>& target = iParts[part];
            if (!target)
                target = factory->CreatePlaylist();
            target->Add(item);
            // Checked after the add, so the item that reaches the limit stays in the part. With a
            // limit of one hour and 25-minute items played end to end, the third item closes the
            // first part at 75 minutes. An end time of -1 also closes the part.
            if (target->GetEffectiveDuration() >= limit || target->GetEndTime() == -1)
                startPart();
            break;
        }
        case smTitle:
        case smExactTitle:
            if (TitleMatches(iMode, item->GetTitle(), iParameter))
                startPart();
            append(item);
            break;
        default: // the title modes that drop the separating item
            // A matching first item is dropped too, though the number does not move.
            if (TitleMatches(iMode, item->GetTitle(), iParameter))
                startPart();
            else
                append(item);
            break;
        }
    }
    for (const auto& [number, items] : collected) {
        Ref<IPlaylist> target = factory->CreatePlaylist();
        TUpdateScope update(target.get());
        for (const Ref<IPlaylistItem>& item : items)
            target->Add(item);
        update.End();
        // Stored once its items are in and the update has ended.
        iParts[number] = target;
    }
}
