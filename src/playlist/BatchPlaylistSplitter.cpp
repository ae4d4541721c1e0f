/*
 * Cuts a series of playlists into playlists that each get an hour slot. Split runs through the
 * inputs in order and decides at each item whether a new hour begins, while TSplitOutput keeps the
 * finished hours and works out the time of the next slot. Except under smNone, the inputs are
 * treated as one continuous run, so an hour begun in one input can be filled from the next.
 */
#include "playlist/BatchPlaylistSplitter.h"

#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/Exception.h"
#include "core/Translate.h"

#include <cmath>

namespace {

// The hours made so far and the slot of the next one, counted in whole hours from the
// start so that the slots never drift.
class TSplitOutput {
public:
    TSplitOutput(const Ref<IPlaylist>& iModel, TDateTime iStart)
        : fModel(iModel)
        , fStart(iStart)
    {
    }
    // A date value counts days, so one hour is 1/24: six slots after a start at 100.0 is 100.25.
    TDateTime NextSlot() const { return fStart + fNext / 24.0; }
    int NextHourOfDay() const
    {
        // The fraction is rarely an exact multiple of 1/24, hence the rounding. Just below
        // midnight it rounds to 24, which the remainder turns into 0.
        return static_cast<int>(std::lround(std::fmod(NextSlot(), 1.0) * 24)) % 24;
    }
    void Skip() { ++fNext; }
    // Sets the base time on the very playlist it is given, so a caller must pass a clone and not
    // an input.
    void Make(const Ref<IPlaylist>& iPlaylist = nullptr)
    {
        const Ref<IPlaylist> playlist
            = iPlaylist ? iPlaylist : Supports<IPlaylist>(fModel->CreateEmpty());
        playlist->SetBaseTime(NextSlot());
        Result.push_back({ NextSlot(), playlist });
        ++fNext;
    }
    // Needs at least one finished hour; the rules in Split call Make before they get here.
    const Ref<IPlaylist>& Last() const { return Result.back().Playlist; }

    std::vector<TOutputPlaylistInfo> Result;

private:
    // New hours are empty playlists of its class.
    Ref<IPlaylist> fModel;
    TDateTime fStart;
    int fNext = 0;
};

Ref<IPlaylistItem> CloneOf(const Ref<IPlaylistItem>& iItem)
{
    return Supports<IPlaylistItem>(iItem->Clone());
}

} // namespace

const std::vector<TPlaylistSplitMode>& TBatchPlaylistSplitter::OfferedModes()
{
    static const std::vector<TPlaylistSplitMode> sModes { smNone, smFixedTime, smDuration, smTitle,
        smExactTitle };
    return sModes;
}

QString TBatchPlaylistSplitter::ModeCaption(TPlaylistSplitMode iMode)
{
    switch (iMode) {
    case smAutomatic:
        return _("Automatic");
    case smNone:
        return _("Don't split");
    case smFixedTime:
        return _("Fixed time");
    case smDuration:
        return _("Duration");
    case smTitle:
        return _("Title");
    case smExactTitle:
        return _("Exact title");
    case smTitleRemove:
        return _("Title, remove item");
    case smExactTitleRemove:
        return _("Exact title, remove item");
    }
    return QString();
}

TBatchPlaylistSplitter::TBatchPlaylistSplitter(std::vector<Ref<IPlaylist>> iInputs)
    : fInputs(std::move(iInputs))
{
    // Tests the member because iInputs has been moved from. Split relies on this check when it
    // takes fInputs.front().
    if (fInputs.empty())
        throw Exception(_("No playlists."));
}

std::vector<TOutputPlaylistInfo> TBatchPlaylistSplitter::Split(
    TPlaylistSplitMode iMode, const QString& iText, std::int32_t iDuration, TDateTime iStart) const
{
    // Every title contains the empty text, so smTitle would otherwise begin an hour at each item.
    if ((iMode == smTitle || iMode == smExactTitle) && iText.isEmpty())
        throw Exception(_("Please enter some text to be used for splitting."));
    TSplitOutput out(fInputs.front(), iStart);
    const QString lowerText = iText.toLower();
    bool startNew = true;
    for (const Ref<IPlaylist>& input : fInputs) {
        if (iMode == smNone) {
            out.Make(Supports<IPlaylist>(input->Clone()));
            continue;
        }
        for (std::int32_t i = 0; i < input->GetCount(); ++i) {
            const Ref<IPlaylistItem> item = input->GetItem(i);
            switch (iMode) {
            case smDuration:
                if (startNew)
                    out.Make();
                out.Last()->Add(CloneOf(item));
                // Measured after adding, so an hour may run over. With 3600 and items of 2000,
                // 1000 and 900 seconds, all three share an hour of 3900 and the next item begins a
                // new one.
                startNew = out.Last()->GetDuration() >= iDuration;
                break;
            case smFixedTime: {
                const Ref<IPlaylistItem> clone = CloneOf(item);
                const Ref<IPlaylistItemMetadata> metadata = input->GetMetadata(i);
                const Ref<IInterface> metadataClone
                    = metadata ? Ref<IInterface>(metadata->Clone()) : nullptr;
                const TTiming timing = item->GetTiming();
                const TDateTime fixed = item->GetFixTime();
                // Rounded to whole seconds so that a tiny fraction does not hide a full hour:
                // 10:00 gives 36000, which 3600 divides, and hour 10.
                const long long seconds = std::llround(std::fmod(fixed, 1.0) * 86400);
                if ((timing == timHard || timing == timSoft) && seconds % 3600 == 0) {
                    const int hour = static_cast<int>(seconds / 3600) % 24;
                    // Skipped hours get no playlist. If 8:00 was made last and the item is fixed
                    // at 10:00, 9:00 is left out. A second item fixed at 10:00 skips on to 10:00
                    // of the next day.
                    while (out.NextHourOfDay() != hour)
                        out.Skip();
                    out.Make();
                    clone->SetTiming(timNormal);
                    clone->SetFixTime(0);
                } else if (out.Result.empty()) {
                    // Items ahead of the first fixed one go into an hour at iStart.
                    out.Make();
                }
                out.Last()->AddWithMetadata(clone, metadataClone);
                break;
            }
            case smTitle:
            case smExactTitle: {
                const QString title = item->GetTitle();
                // For "news", smTitle also matches "Morning News", while smExactTitle takes only
                // "news" itself, case included.
                const bool match
                    = iMode == smTitle ? title.toLower().contains(lowerText) : title == iText;
                if (match || out.Result.empty())
                    out.Make();
                out.Last()->Add(CloneOf(item));
                break;
            }
            default:
                return {};
            }
        }
    }
    // The result is a member of a local object, so without std::move it would be copied.
    return std::move(out.Result);
}
