/*
 * Looks for something to grab at one point of an item and stops at the first match. The order sets
 * the priority: envelope points, envelope line, cue positions, then cue data. Callers that want an
 * exact hit to win over a near one call it with a growing tolerance.
 */
#include "gui/editors/WaveformMarkerHit.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include <cstdlib>

bool HitItemMarkers(IPlaylistItem& iItem, const Ref<IEnvelope>& iEnvelope,
    const TMarkerHitTest& iTest, int iTolerance, TWaveformHitInfo& ioHit)
{
    const auto near = [&](int iMarkerX) {
        if (std::abs(iTest.X - iMarkerX) > iTolerance)
            return false;
        // Offset is written on a match alone, so a failed test leaves the caller's record
        // unchanged.
        ioHit.Offset = std::abs(iTest.X - iMarkerX);
        return true;
    };
    if (iTest.Envelope && iEnvelope) {
        for (std::int32_t i = 0; i < iEnvelope->GetCount(); ++i) {
            const Ref<IEnvelopePoint> point = iEnvelope->GetItem(i);
            // Points are matched by x alone, so the height of the mouse does not matter here.
            if (near(iTest.XOf(point->GetPosition()))) {
                ioHit.HitType = htEnvelopePoint;
                ioHit.EnvelopePoint = point;
                ioHit.EnvelopeDirection = iTest.Direction;
                return true;
            }
        }
        // The envelope is drawn mirrored, so both lines count. Offset keeps the caller's value.
        if (std::abs(iTest.Y - (iTest.Centre - iTest.DY)) <= iTolerance
            || std::abs(iTest.Y - (iTest.Centre + iTest.DY)) <= iTolerance) {
            ioHit.HitType = htEnvelope;
            ioHit.EnvelopeDirection = iTest.Direction;
            return true;
        }
    }
    if (iTest.CuePositions) {
        const double duration = iItem.GetDuration();
        for (int i = 0; i < kCuePositionTypeCount; ++i) {
            const auto type = static_cast<TCuePositionType>(i);
            const double stored = iItem.GetCuePosition(type);
            // Zero means the position is not set. With a duration of 200, a stored -10 is tested
            // at 190.
            if (stored != 0 && near(iTest.XOf(stored < 0 ? stored + duration : stored))) {
                ioHit.HitType = htCuePosition;
                ioHit.CuePositionType = type;
                ioHit.CuePositionNegative = stored < 0;
                return true;
            }
        }
    }
    if (iTest.CueData)
        if (const Ref<ICueData> cueData = iItem.GetCueData())
            for (std::int32_t i = 0; i < cueData->GetCount(); ++i) {
                const Ref<ICueDataItem> entry = cueData->GetItem(i);
                if (near(iTest.XOf(entry->GetPosition()))) {
                    ioHit.HitType = htCueData;
                    ioHit.CueDataItem = entry;
                    return true;
                }
            }
    return false;
}
