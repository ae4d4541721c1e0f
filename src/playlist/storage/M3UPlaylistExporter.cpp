#include "playlist/storage/M3UPlaylistExporter.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/storage/StorageAttributes.h"

#include "core/DateTimeRoutines.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "core/TextEncoding.h"

#include <cmath>

namespace {

QString ArtistTitle(const Ref<IPlaylistItem>& iItem)
{
    const QString artist = iItem->GetArtist();
    return artist.isEmpty() ? iItem->GetTitle()
                            : QStringLiteral("%1 - %2").arg(artist, iItem->GetTitle());
}

QString WholeSeconds(double iSeconds)
{
    return QString::number(static_cast<long long>(std::trunc(iSeconds)));
}

} // namespace

int M3UExtInfLength(const Ref<IPlaylistItem>& iItem)
{
    double length = iItem->GetDuration();
    if (iItem->IsCueable()) {
        for (TCuePositionType type : { ptFadeEnd, ptCueOut }) {
            const double position = iItem->GetCuePosition(type);
            if (position > 0 && position < length)
                length = position;
        }
    }
    return static_cast<int>(std::ceil(length - 1e-9));
}

const TClassInfo& TBaseM3UPlaylistExporter::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseM3UPlaylistExporter, TBasePlaylistExporter>(
        "TBaseM3UPlaylistExporter");
    return sInfo;
}

void TBaseM3UPlaylistExporter::SavePlaylist(
    const Ref<IPlaylist>& iPlaylist, const QString& iFilename, const Ref<IProgressIndicator>&)
{
    QStringList lines;
    if (fExtM3U)
        lines << QStringLiteral("#EXTM3U");
    SaveAsM3UData(iPlaylist, lines);
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1String("\r\n");
    SaveFileBytes(
        iFilename, fUTF8 ? EncodeTextWithBOM(text, QStringConverter::Utf8) : StringToAnsi(text));
}

void TBaseM3UPlaylistExporter::SaveAsM3UData(const Ref<IPlaylist>& iPlaylist, QStringList& ioLines)
{
    iPlaylist->BeginRead();
    try {
        for (std::int32_t i = 0; i < iPlaylist->GetCount(); ++i) {
            Ref<IPlaylistItem> item = iPlaylist->GetItem(i);
            if (Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(item)) {
                if (fExtM3U)
                    ioLines << QStringLiteral("#EXTINF:%1,%2")
                                   .arg(M3UExtInfLength(item))
                                   .arg(ArtistTitle(item));
                ioLines << file->GetFilename();
            } else if (Supports<IBreakPlaylistItem>(item)) {
                ioLines << QStringLiteral("#Quorvane BREAK %1").arg(item->GetTitle());
            } else if (Supports<IDummyPlaylistItem>(item)) {
                ioLines << QStringLiteral("#Quorvane DUMMY %1 %2")
                               .arg(WholeSeconds(item->GetDuration()), item->GetTitle());
            } else if (Ref<ICommandPlaylistItem> command = Supports<ICommandPlaylistItem>(item)) {
                ioLines << QStringLiteral("#Quorvane COMMAND [%1] %2")
                               .arg(item->GetTitle(), command->GetCommand());
            } else if (Supports<ISilencePlaylistItem>(item)) {
                ioLines << QStringLiteral("#Quorvane SILENCE %1 %2")
                               .arg(WholeSeconds(item->GetDuration()), item->GetTitle());
            } else if (Ref<IStreamPlaylistItem> stream = Supports<IStreamPlaylistItem>(item)) {
                ioLines << QStringLiteral("#Quorvane STREAM %1 [%2] %3")
                               .arg(WholeSeconds(item->GetDuration()), item->GetTitle(),
                                   stream->GetURL());
            } else if (Ref<IRegionContainerPlaylistItem> regions
                = Supports<IRegionContainerPlaylistItem>(item)) {
                ioLines
                    << QStringLiteral("#Quorvane BEGINREGIONCONTAINER %1").arg(item->GetTitle());
                for (int region = 1; region <= MAX_REGION; ++region) {
                    const auto r = static_cast<std::uint8_t>(region);
                    if (!regions->HasContent(r))
                        continue;
                    ioLines << QStringLiteral("#Quorvane BEGINREGION %1").arg(region);
                    SaveAsM3UData(regions->GetContent(r), ioLines);
                    ioLines << QStringLiteral("#Quorvane ENDREGION");
                }
                ioLines << QStringLiteral("#Quorvane ENDREGIONCONTAINER");
            } else if (Ref<IAdContainerPlaylistItem> ad
                = Supports<IAdContainerPlaylistItem>(item)) {
                // No slot is written as "-": an empty field would not read back.
                const QString slot = ad->GetAdSlot() == 0 ? QStringLiteral("-")
                                                          : DateTimeToISO8601(ad->GetAdSlot());
                ioLines << QStringLiteral("#Quorvane BEGINADCONTAINER \"%1\" %2 %3")
                               .arg(item->GetTitle(), slot)
                               .arg(ad->GetAdBlock());
                SaveAsM3UData(ad->GetPlaylist(), ioLines);
                ioLines << QStringLiteral("#Quorvane ENDADCONTAINER");
            } else if (Ref<IContainerPlaylistItem> container
                = Supports<IContainerPlaylistItem>(item)) {
                ioLines << QStringLiteral("#Quorvane BEGINCONTAINER %1").arg(item->GetTitle());
                SaveAsM3UData(container->GetPlaylist(), ioLines);
                ioLines << QStringLiteral("#Quorvane ENDCONTAINER");
            }
        }
    } catch (...) {
        iPlaylist->EndRead();
        throw;
    }
    iPlaylist->EndRead();
}

const TClassInfo& TM3UPlaylistExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TM3UPlaylistExporter, TBaseM3UPlaylistExporter>("TM3UPlaylistExporter",
            Attributes(ClassIDAttribute("M3U"), ClassDescriptionAttribute("M3U Playlist"),
                SupportsExtensionAttribute("m3u")));
    return sInfo;
}

const TClassInfo& TExtM3UPlaylistExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TExtM3UPlaylistExporter, TBaseM3UPlaylistExporter>(
            "TExtM3UPlaylistExporter",
            Attributes(ClassIDAttribute("ExtM3U"),
                ClassDescriptionAttribute("Extended M3U Playlist"),
                SupportsExtensionAttribute("m3u")));
    return sInfo;
}

TExtM3UPlaylistExporter::TExtM3UPlaylistExporter(const Ref<IInstanceData>& iInstance)
    : TBaseM3UPlaylistExporter(iInstance)
{
    fExtM3U = true;
}

const TClassInfo& TM3U8PlaylistExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TM3U8PlaylistExporter, TBaseM3UPlaylistExporter>("TM3U8PlaylistExporter",
            Attributes(ClassIDAttribute("M38U"), ClassDescriptionAttribute("M3U8 Playlist"),
                SupportsExtensionAttribute("m3u8")));
    return sInfo;
}

TM3U8PlaylistExporter::TM3U8PlaylistExporter(const Ref<IInstanceData>& iInstance)
    : TBaseM3UPlaylistExporter(iInstance)
{
    fUTF8 = true;
}
