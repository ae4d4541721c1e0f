/*
 * Keeps the row icons in two layers: drawings by category, name and colour, and images rendered
 * from them by size. Prepare fills the first layer and empties the second; Image renders on first
 * use and runs Prepare again when the cache's mode has changed.
 */
#include "gui/playout/playlistview/PlaylistIconImages.h"

#include "gui/framework/SVGCache.h"
#include "gui/framework/SVGImage.h"

#include "playlist/intf/PlaylistTypes.h"

#include "core/EnumRoutines.h"
#include "core/InstanceTypes.h"

namespace {

// Lower case makes the lookup ignore case: "Playlist", "Played" in grey gives "playlist\played|g".
QString DrawingKey(const QString& iCategory, const QString& iName, bool iGrey)
{
    return iCategory.toLower() + QLatin1Char('\\') + iName.toLower()
        + (iGrey ? QStringLiteral("|g") : QString());
}

} // namespace

TPlaylistIconImages::TPlaylistIconImages(TSVGCache* iCache)
    : fCache(iCache)
{
}

TSVGCache& TPlaylistIconImages::Cache()
{
    return fCache ? *fCache : TSVGCache::Program();
}

void TPlaylistIconImages::Prepare()
{
    TSVGCache& cache = Cache();
    fMode = cache.GetMode();
    fDrawings.clear();
    fImages.clear();
    auto take = [&](const QString& iCategory, const QString& iName) {
        for (bool grey : { false, true }) {
            // Caught per variant, so one icon that fails does not keep the others from loading.
            try {
                fDrawings.insert(
                    DrawingKey(iCategory, iName, grey), cache.GetSVG(iCategory, iName, grey));
            } catch (const std::exception&) {
                // An icon that cannot be drawn is left out.
            }
        }
    };
    for (const char* name :
        { "played", "skipped", "error", "expand", "prebuffer_error", "prebuffer_running",
            "prebuffer_warning", "prebuffer_ok", "linked", "endofchain", "notlinked" })
        take(QStringLiteral("playlist"), QString::fromLatin1(name));
    const TEnumTypeInfo& timing = EnumTypeInfo<TTiming>();
    for (int i = 0; i < timing.Count(); ++i)
        take(QStringLiteral("timing"), EnumValueToKey(&timing, i));
    take(QStringLiteral("timing"), QStringLiteral("padding"));
    take(QStringLiteral("timing"), QStringLiteral("warning"));
    const TEnumTypeInfo& types = EnumTypeInfo<TPlaylistItemType>();
    for (int i = 0; i < types.Count(); ++i)
        take(QStringLiteral("itemtype"), EnumValueToKey(&types, i));
}

const QImage& TPlaylistIconImages::Image(
    const QString& iCategory, const QString& iName, bool iGrey, int iSize)
{
    if (iSize <= 0)
        return fNull;
    if (fMode != Cache().GetMode())
        Prepare();
    const QString key = DrawingKey(iCategory, iName, iGrey);
    const QString imageKey = key + QLatin1Char('@') + QString::number(iSize);
    if (auto found = fImages.constFind(imageKey); found != fImages.constEnd())
        return *found;
    // A name without a drawing yields the null image and adds nothing to fImages.
    const auto drawing = fDrawings.value(key);
    if (!drawing)
        return fNull;
    // The reference points into fImages, so callers use it before the next call, which may insert
    // or clear.
    return *fImages.insert(imageKey, drawing->Render(iSize));
}
