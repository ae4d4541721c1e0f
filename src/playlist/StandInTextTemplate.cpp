/*
 * Expands a template by giving ExpandPlaceholders a callback that finds the value of one
 * placeholder at a time.
 */
#include "playlist/StandInTextTemplate.h"

#include "playlist/PlaylistIntf.h"

#include "core/TextTemplate.h"

QString ExpandTextTemplate(const QString& iTemplate, const Ref<IInstanceData>&,
    const Ref<IPlaylistItem>& iItem, TDateTime iTime)
{
    return ExpandPlaceholders(iTemplate, [&](QChar iLetter, const QString& iArgument) {
        QString value;
        // Time letters go before the item's letters. Without an item the callback ends here, so
        // iItem is not used when null.
        if (TimePlaceholderValue(iLetter, iArgument, iTime, iTime, value) || !iItem)
            return value;
        if (iLetter == QLatin1Char('a'))
            return iItem->GetArtist();
        if (iLetter == QLatin1Char('b'))
            return iItem->GetTitle();
        return QString();
    });
}
