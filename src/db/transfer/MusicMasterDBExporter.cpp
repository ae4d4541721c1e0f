/*
 * Builds one line per item: free text goes through Plain, times go through MinutesSeconds, and a
 * tab joins the results in a fixed order that the importing side reads by position.
 */
#include "db/transfer/MusicMasterDBExporter.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "playlist/storage/StorageAttributes.h"

#include "core/ClassAttributes.h"
#include "core/DateTimeRoutines.h"

namespace {

// The format has no quoting: a tab or line break inside a value would end the field.
QString Plain(QString iValue)
{
    // iValue is a by-value copy, so the item's own text stays as it is. Characters are swapped one
    // for one: "A\tB" becomes "A B", and a CR LF pair becomes two blanks.
    for (QChar& c : iValue)
        if (c.unicode() < 0x20)
            c = u' ';
    return iValue;
}

QString MinutesSeconds(double iSeconds)
{
    return FormatTimeValue(QStringLiteral("nn:ss"), false, iSeconds);
}

} // namespace

const TClassInfo& TMusicMasterDBExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TMusicMasterDBExporter, TLineBasedDBLibraryExporter>(
            "TMusicMasterDBExporter",
            Attributes(ClassIDAttribute("MusicMaster"),
                ClassDescriptionAttribute("MusicMaster Import File (deprecated)"),
                SupportsExtensionAttribute("txt")));
    return sInfo;
}

QString TMusicMasterDBExporter::DoGenerateLine(
    const Ref<IDBAccess>& iDatabase, const Ref<IPlaylistItem>& iItem)
{
    QStringList fields = { Plain(ItemID(iDatabase, iItem)), Plain(iItem->GetArtist()),
        Plain(iItem->GetTitle()), MinutesSeconds(iItem->GetDuration()),
        MinutesSeconds(iItem->GetEffectivePlaybackDuration()) };
    for (const TCuePositionType ramp : { ptRamp1, ptRamp2, ptRamp3 }) {
        // A negative position gives an empty field just as 0 does.
        const double position = iItem->IsCueable() ? iItem->GetCuePosition(ramp) : 0;
        fields << (position > 0 ? MinutesSeconds(position) : QString());
    }
    // An item that is no file still adds its field, so its line ends with a tab.
    fields << (iItem->IsFile() ? Plain(iItem->AsFile()->GetFilename()) : QString());
    return fields.join(u'\t');
}
