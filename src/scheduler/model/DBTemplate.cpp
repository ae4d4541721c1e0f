/*
 * Keeps the calculated timing of an hour template in step with its positions. When an update ends
 * with changes, IncUpdateState runs CalculateTiming, which walks forward through the positions
 * and, at each one with a fixed time, calls FitBeforeFixedPosition to walk back and make the
 * earlier ones fit. Results go to the metadata object with the same index as the position. The
 * Internal... accessors take no lock and serve this calculation, while GetItem locks for outside
 * callers.
 */
#include "scheduler/model/DBTemplate.h"

#include "scheduler/model/DBTemplateItemMetadata.h"

#include "core/PersistentAttributes.h"

#include <algorithm>

template <> const TEnumTypeInfo& EnumTypeInfo<TDBTemplateOption>()
{
    static const TEnumTypeInfo kInfo {
        "TDBTemplateOption",
        "to",
        { "toAutoFloat" },
        { "Perform auto float after scheduling" },
        {},
    };
    return kInfo;
}

namespace {

// Fix times are kept in days, the calculation runs in seconds: half past the hour is 1800 / 86400,
// about 0.0208.
constexpr double kDaySeconds = 86400;

// Hard and soft positions start at their own fix time; other timings, timBacktimed included, get
// their start from their neighbours.
bool IsFixedTiming(TTiming iTiming)
{
    return iTiming == timHard || iTiming == timSoft;
}

// Opens an update on every metadata object and closes them all again, also on failure.
class TMetadataUpdates {
public:
    // Holds plain pointers without keeping the objects alive, so the list must keep its metadata
    // for as long as this object exists.
    explicit TMetadataUpdates(std::vector<TDBTemplateItemMetadata*> iMetadata)
        : fMetadata(std::move(iMetadata))
    {
        for (TDBTemplateItemMetadata* metadata : fMetadata)
            metadata->BeginUpdate();
    }
    ~TMetadataUpdates()
    {
        for (TDBTemplateItemMetadata* metadata : fMetadata) {
            // Caught for each object separately: an exception leaving a destructor would end the
            // program.
            try {
                metadata->EndUpdate();
            } catch (...) {
                // One failing observer must not leave the others locked.
            }
        }
    }
    // A copy would call EndUpdate a second time for the same BeginUpdate.
    TMetadataUpdates(const TMetadataUpdates&) = delete;
    TMetadataUpdates& operator=(const TMetadataUpdates&) = delete;

private:
    std::vector<TDBTemplateItemMetadata*> fMetadata;
};

} // namespace

const TClassInfo& TDBTemplate::ClassInfo()
{
    using T = TDBTemplate;
    static const TClassInfo sInfo = TClassInfo::Of<T, TSerializableList>("TDBTemplate",
        Attributes(PersistentXMLNodeNameAttribute("DBTemplate"),
            SerializableListGUIDsAttribute(IDBTemplate::IID, IDBTemplateItem::IID),
            PersistentFields(Field(&T::fName, PersistentXMLAttributeAttribute(),
                                 PersistentStringAttribute("Name", "")),
                Field(&T::fDescription, PersistentXMLAttributeAttribute(),
                    PersistentStringAttribute("Description", "")),
                Field(&T::fPostprocessingScript, PersistentXMLAttributeAttribute(),
                    PersistentStringAttribute("PostprocessingScript", "")),
                Field(&T::fOptions, PersistentXMLAttributeAttribute(),
                    PersistentEnumSetListAttribute("Options", "-")))));
    return sInfo;
}

TDBTemplate::TDBTemplate(const Ref<IInstanceData>& iInstance)
    : TSerializableList(iInstance, false)
{
}

HRESULT TDBTemplate::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBTemplate>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableList::QueryInterface(iIID, oObject);
}

Ref<IDBTemplateItem> TDBTemplate::GetItem(std::int32_t iIndex)
{
    BeginRead();
    Ref<IDBTemplateItem> item;
    try {
        item = InternalGetItem(iIndex);
    } catch (...) {
        // The read lock has to be given back on the failing path as well, before the exception
        // goes on to the caller.
        EndRead();
        throw;
    }
    EndRead();
    return item;
}

Ref<IDBTemplateItemMetadata> TDBTemplate::GetMetadata(std::int32_t iIndex)
{
    return Supports<IDBTemplateItemMetadata>(GetSerializableListMetadata(iIndex));
}

Ref<IDBTemplateItem> TDBTemplate::InternalGetItem(std::int32_t iIndex)
{
    return Supports<IDBTemplateItem>(DoGetListItem(iIndex));
}

// The temporary reference is gone on return, so the pointer is good only while the list keeps the
// metadata. The cast relies on CreateMetadata making every metadata object of this list.
TDBTemplateItemMetadata* TDBTemplate::InternalGetMetadata(std::int32_t iIndex)
{
    Ref<IDBTemplateItemMetadata> metadata
        = Supports<IDBTemplateItemMetadata>(DoGetListItemMetadata(iIndex));
    return metadata ? static_cast<TDBTemplateItemMetadata*>(metadata->GetImplementor()) : nullptr;
}

Ref<IInterface> TDBTemplate::CreateMetadata(const Ref<IInterface>&)
{
    return Ref<IInterface>(
        static_cast<IDBTemplateItemMetadata*>(NewObject<TDBTemplateItemMetadata>(fInstance, this)));
}

// Other names pass through as the base class left them. Dropping a pair would leave older XML with
// a class name that is no longer translated.
void TDBTemplate::TranslateClassName(QString& ioClassName)
{
    TSerializableList::TranslateClassName(ioClassName);
    if (ioClassName.isEmpty())
        ioClassName = QStringLiteral("Random");
    else if (ioClassName == QLatin1String("AllFromCategory"))
        ioClassName = QStringLiteral("AllFromSubPlaylist");
    else if (ioClassName == QLatin1String("NextFromCategory"))
        ioClassName = QStringLiteral("NextFromSubPlaylist");
    else if (ioClassName == QLatin1String("CategoryContainer"))
        ioClassName = QStringLiteral("SubPlaylistContainer");
}

void TDBTemplate::IncUpdateState()
{
    TSerializableList::IncUpdateState();
    CalculateTiming();
}

// Works in two passes: the first collects all positions and their metadata, the second assigns the
// times. FitBeforeFixedPosition dereferences metadata without a test and depends on the first pass
// having found it all.
void TDBTemplate::CalculateTiming()
{
    const std::int32_t count = DoGetCount();
    std::vector<TDBTemplateItemMetadata*> metadata;
    std::vector<Ref<IDBTemplateItem>> items;
    for (std::int32_t i = 0; i < count; ++i) {
        TDBTemplateItemMetadata* m = InternalGetMetadata(i);
        Ref<IDBTemplateItem> item = InternalGetItem(i);
        // Leaves before anything is written, so an incomplete list keeps its previous timing.
        if (!m || !item)
            return;
        metadata.push_back(m);
        items.push_back(item);
    }
    TMetadataUpdates updates(metadata);
    // The running start in seconds from the top of the hour. It means nothing while afterInfinite
    // is set, until a fixed position gives a known time again.
    double t = 0;
    bool afterInfinite = false;
    for (std::int32_t i = 0; i < count; ++i) {
        TDBTemplateItemMetadata& m = *metadata[static_cast<std::size_t>(i)];
        const Ref<IDBTemplateItem>& item = items[static_cast<std::size_t>(i)];
        const double duration = item->GetDuration();
        m.Duration(tidtDuration) = duration;
        m.Duration(tidtUnderrun) = 0;
        if (IsFixedTiming(item->GetTiming())) {
            t = item->GetFixTime() * kDaySeconds;
            m.Duration(tidtOffset) = t;
            m.Flags().Exclude(tisfOverflow);
            afterInfinite = false;
            std::int32_t first = i;
            double s = t;
            // Both variables go in filled and may come back changed: first moves to the earliest
            // backtimed position of the block, s to the block's start.
            FitBeforeFixedPosition(i, first, s);
            // Lays the block out again without gaps. With a fixed time of 1800 and a backtimed
            // position of 60 seconds before it, s is 1740, so they start at 1740 and 1800. Full
            // lengths are restored, as a backtimed position behind an infinite one was given
            // length 0 on the way.
            for (std::int32_t k = first; k <= i; ++k) {
                TDBTemplateItemMetadata& block = *metadata[static_cast<std::size_t>(k)];
                const double length = items[static_cast<std::size_t>(k)]->GetDuration();
                block.Duration(tidtOffset) = s;
                block.Duration(tidtDuration) = length;
                block.Flags().Include(tisfFixedStart).Exclude(tisfOverflow);
                s += length;
            }
            // Taken from the stored offset and not from the fix time, because a soft position may
            // have been moved later.
            t = m.Duration(tidtOffset) + duration;
        } else if (afterInfinite) {
            // The length of the infinite position is open, so its followers have no start until
            // the next fixed one.
            m.Duration(tidtOffset) = -1;
            m.Flags().Include(tisfOverflow);
            m.Duration(tidtDuration) = 0;
        } else {
            m.Flags().Exclude(tisfOverflow);
            m.Duration(tidtOffset) = t;
            t += duration;
        }
        if (item->GetInfinite())
            afterInfinite = true;
    }
}

void TDBTemplate::FitBeforeFixedPosition(std::int32_t iFixed, std::int32_t& oFirst, double& oStart)
{
    Ref<IDBTemplateItem> fixed = InternalGetItem(iFixed);
    double& s = oStart;
    bool leading = true;
    for (std::int32_t j = iFixed - 1; j >= 0; --j) {
        Ref<IDBTemplateItem> item = InternalGetItem(j);
        TDBTemplateItemMetadata& m = *InternalGetMetadata(j);
        if (leading) {
            if (item->GetTiming() == timBacktimed && !item->GetInfinite()) {
                // A backtimed position right before the fixed one ends at its start.
                s -= item->GetDuration();
                oFirst = j;
                continue;
            }
            leading = false;
        }
        // The gap lies before the whole block, so it is recorded on the block's first position.
        // From here on oFirst no longer changes.
        TDBTemplateItemMetadata& blockStart = *InternalGetMetadata(oFirst);
        const double offset = m.Duration(tidtOffset);
        // This position has no known start or would begin after the block does, so no time is left
        // for it. The walk goes on to the one before.
        if (offset == -1 || s < offset) {
            m.Flags().Include(tisfOverflow).Exclude(tisfFixedStart);
            m.Duration(tidtDuration) = 0;
            m.Duration(tidtUnderrun) = 0;
            continue;
        }
        if (item->GetInfinite()) {
            blockStart.Duration(tidtUnderrun) = 0;
            // An infinite position stretches exactly up to the block: starting at 600 with the
            // block at 1740, it gets 1140 seconds and no gap remains.
            m.Duration(tidtDuration) = s - offset;
            return;
        }
        const double end = offset + item->GetDuration();
        if (s > end) {
            blockStart.Duration(tidtUnderrun) = s - end;
        } else if (fixed->GetTiming() == timSoft) {
            // The earlier position reaches into the fixed time: a soft one gives way.
            const std::int32_t frame = fixed->GetFixTimeFrame();
            // The frame limits the delay. For a fix time of 1800 and an earlier end of 1900, a
            // frame of 60 gives 1860, a frame of 300 gives 1900, and 0 or less waits for the end
            // without limit.
            s = frame > 0 ? std::min(s + frame, end) : end;
        }
        // Cuts off what still reaches into the block, as before a hard position: 0 to 1900 against
        // 1800 leaves 1800 seconds. The walk ends at the first position that keeps time.
        m.Duration(tidtDuration) = std::min(m.Duration(tidtDuration), s - offset);
        return;
    }
    // No earlier position takes up the time, so the gap runs from the top of the hour to the
    // block; a block starting before the hour has none.
    InternalGetMetadata(oFirst)->Duration(tidtUnderrun) = std::max(s, 0.0);
}
