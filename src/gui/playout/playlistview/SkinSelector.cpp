/*
 * Decides which conditional skin entries apply to a row. ParseSkinEntryQualifiers turns an entry's
 * qualifier text into a mask of the criteria it names and their values. Matches then compares the
 * masked fields with a selector describing the row and font at hand. GetItemCategory reduces an
 * item to the coarse category such a selector carries.
 */
#include "gui/playout/playlistview/SkinSelector.h"

#include "playlist/intf/ContainerItemIntf.h"

#include <QRegularExpression>

template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistItemCategory>()
{
    static const TEnumTypeInfo kInfo { "TPlaylistItemCategory", "pic",
        { "picFile", "picStream", "picBreak", "picCommand", "picContainer", "picDummy",
            "picOther" },
        {}, {} };
    return kInfo;
}

TSkinSelector TSkinSelector::Create(bool iAlternate, TPlaylistNodeType iNodeType,
    std::int32_t iPlayerIndex, TPlayerState iPlayerState, TPlaylistItemType iItemType,
    TPlaylistItemCategory iItemCategory, TPlaylistFontCategory iFontCategory)
{
    // Aggregate initialisation goes by position, so this order must follow the member order of
    // TSkinSelector.
    return { iAlternate, iNodeType, iPlayerIndex, iPlayerState, iItemType, iItemCategory,
        iFontCategory };
}

bool TSkinQualifiers::Matches(const TSkinSelector& iSelector) const
{
    if (Mask.IsEmpty())
        return true;
    // A criterion missing from the mask passes, and the named ones must all hold. Alternate can
    // only be demanded, since no text asks for a row that is not alternate.
    return (!Mask.Contains(scAlternate) || iSelector.Alternate)
        && (!Mask.Contains(scNodeType) || iSelector.NodeType == Values.NodeType)
        && (!Mask.Contains(scPlayerIndex) || iSelector.PlayerIndex == Values.PlayerIndex)
        && (!Mask.Contains(scPlayerState) || iSelector.PlayerState == Values.PlayerState)
        && (!Mask.Contains(scItemType) || iSelector.ItemType == Values.ItemType)
        && (!Mask.Contains(scItemCategory) || iSelector.ItemCategory == Values.ItemCategory)
        && (!Mask.Contains(scFontCategory) || iSelector.FontCategory == Values.FontCategory);
}

namespace {

// The first key of the enumeration, in ordinal order, that the rest starts with (case
// counts); the rest moves past it.
template <class T> bool TakeKey(QStringView& ioRest, T& oValue)
{
    // The first match wins, not the longest. Without a match both the text and the value stay as
    // they were, so the caller can try the next kind of key.
    const TEnumTypeInfo& info = EnumTypeInfo<T>();
    for (int i = 0; i < info.Count(); ++i) {
        const QString key = EnumValueToKey(&info, i);
        // Every text starts with an empty key, which would match without consuming anything.
        if (!key.isEmpty() && ioRest.startsWith(key)) {
            oValue = static_cast<T>(i);
            ioRest = ioRest.mid(key.size());
            return true;
        }
    }
    return false;
}

} // namespace

// Each qualifier is optional but their order is fixed: text out of order stays unread and gives
// false, with the output possibly partly filled. Empty text gives true and an empty mask, which
// matches every selector.
bool ParseSkinEntryQualifiers(const QString& iText, TSkinQualifiers& oQualifiers)
{
    oQualifiers = TSkinQualifiers();
    QStringView rest(iText);
    if (rest.startsWith(QLatin1String("Alternate"))) {
        oQualifiers.Mask.Include(scAlternate);
        oQualifiers.Values.Alternate = true;
        rest = rest.mid(9);
    }
    if (TakeKey(rest, oQualifiers.Values.NodeType))
        oQualifiers.Mask.Include(scNodeType);
    // "Player2Title" yields index 2 and leaves "Title", as the second group starts at 7. "Player"
    // without a number doesn't match and is left for the lookups below, where it is a font
    // category key.
    static const QRegularExpression kPlayer(
        QStringLiteral("^Player(-?\\d+)(.*)$"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch player = kPlayer.match(rest.toString());
    if (player.hasMatch()) {
        bool ok = false;
        const int index = player.captured(1).toInt(&ok);
        // A number too large for int fails here and leaves the text unconsumed.
        if (ok) {
            oQualifiers.Mask.Include(scPlayerIndex);
            oQualifiers.Values.PlayerIndex = index;
            rest = rest.mid(player.capturedStart(2));
        }
    }
    if (TakeKey(rest, oQualifiers.Values.PlayerState))
        oQualifiers.Mask.Include(scPlayerState);
    if (TakeKey(rest, oQualifiers.Values.ItemType))
        oQualifiers.Mask.Include(scItemType);
    if (TakeKey(rest, oQualifiers.Values.ItemCategory))
        oQualifiers.Mask.Include(scItemCategory);
    if (TakeKey(rest, oQualifiers.Values.FontCategory))
        oQualifiers.Mask.Include(scFontCategory);
    return rest.isEmpty();
}

// The tests run in order and the first supported interface decides, so an item offering several
// gets the earliest category. A null item counts as picOther.
TPlaylistItemCategory GetItemCategory(const Ref<IPlaylistItem>& iItem)
{
    if (!iItem)
        return picOther;
    if (Supports<IFilePlaylistItem>(iItem))
        return picFile;
    if (Supports<IStreamPlaylistItem>(iItem))
        return picStream;
    if (Supports<IBreakPlaylistItem>(iItem))
        return picBreak;
    if (Supports<ICommandPlaylistItem>(iItem))
        return picCommand;
    if (Supports<IContainerLikePlaylistItem>(iItem)
        || Supports<IMultiTrackContainerPlaylistItem>(iItem))
        return picContainer;
    if (Supports<IDummyPlaylistItem>(iItem))
        return picDummy;
    return picOther;
}
