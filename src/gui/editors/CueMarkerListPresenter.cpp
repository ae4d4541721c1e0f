/*
 * Carries out the row buttons of a cue marker list on the item's stored positions and formats
 * those positions for display and editing. SetFocused picks the row, and ExecuteButton then acts
 * on that row alone, doing nothing until both a row and an item are set. Edits are written to the
 * item at once; anything that involves playback, zooming or the play position goes through the
 * host's events.
 */
#include "gui/editors/CueMarkerListPresenter.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kCueValueFormat = QStringLiteral("hh:n!n:ss.zzz");

} // namespace

TCueMarkerListPresenter::TCueMarkerListPresenter(TCuePositionTypes iFilter, bool iHasAutoCueEngine)
    : fFilter(iFilter)
    , fHasAutoCueEngine(iHasAutoCueEngine)
{
}

void TCueMarkerListPresenter::SetItem(const Ref<IPlaylistItem>& iItem)
{
    fItem = iItem;
}

bool TCueMarkerListPresenter::ButtonVisible(TCuePositionType iType, TCueButtonType iButton)
{
    return iButton != btAuto || iType == ptCueIn || iType == ptFadeOut || iType == ptCueOut;
}

bool TCueMarkerListPresenter::ButtonEnabled(TCueButtonType iButton) const
{
    if (!fItem)
        return false;
    // The engine flag was fixed at construction, while the capability is read from the current
    // item on each call.
    if (iButton == btAuto)
        return fHasAutoCueEngine && fItem->GetCapabilities().Contains(picAutoCue);
    return true;
}

void TCueMarkerListPresenter::SetFocused(TCuePositionType iType)
{
    fHasFocused = true;
    fFocused = iType;
}

void TCueMarkerListPresenter::ExecuteButton(TCueButtonType iButton, TCueShiftState iShift)
{
    if (!fHasFocused || !fItem)
        return;
    const TCuePositionType type = fFocused;
    switch (iButton) {
    case btMinus:
    case btPlus: {
        // Ctrl wins when both keys are held.
        const double step = iShift.Ctrl ? 1.0 : iShift.Shift ? 0.1 : 0.01;
        const double stored = fItem->GetCuePosition(type);
        const double v = iButton == btMinus ? stored - step : stored + step;
        // The max() calls below keep a negative duration from giving std::clamp a lower bound
        // above its upper one, which is undefined. In a 180 s item, 179.95 plus 0.1 is stored as
        // 180, and -0.005 plus 0.01 stops at 0, which means unset.
        const double duration = fItem->GetDuration();
        // A stepped value stays on the side of the item it counts from; it is rounded
        // to the microsecond so that many nudges pile up no binary fractions.
        double limited = stored >= 0 ? std::clamp(v, 0.0, std::max(duration, 0.0))
                                     : std::clamp(v, -std::max(duration, 0.0), 0.0);
        limited = std::round(limited * 1e6) / 1e6;
        fItem->SetCuePosition(type, limited);
        if (OnCueModeOn)
            OnCueModeOn(v);
        break;
    }
    case btReverse: {
        const double p = fItem->GetCuePosition(type);
        const double duration = fItem->GetDuration();
        // Names the same spot from the other end: in a 180 s item 170 becomes -10, and -10 becomes
        // 170 again. An unset position stays unset.
        if (p > 0)
            fItem->SetCuePosition(type, p - duration);
        else if (p < 0)
            fItem->SetCuePosition(type, duration + p);
        break;
    }
    case btAuto:
        if (ButtonEnabled(btAuto)) {
            // The work holds its own reference to the item and a copy of the type, so a later
            // SetItem or focus change does not redirect it.
            const Ref<IPlaylistItem> item = fItem;
            const auto search = [item, type] { item->AutoSearchPosition(type); };
            if (OnRunFileWork)
                OnRunFileWork(search);
            else
                search();
        }
        break;
    case btSet:
        if (OnGetPosition)
            fItem->SetCuePosition(type, OnGetPosition());
        break;
    case btClear:
        fItem->SetCuePosition(type, 0);
        break;
    case btTest:
        if (!OnPlayFromPosition)
            break;
        if (type == ptCueOut) {
            // Starts two seconds ahead so that the end is heard: 180 plays from 178, and 1.5 plays
            // from 0.
            OnPlayFromPosition(std::max(0.0, fItem->GetEffectiveCuePosition(ptCueOut) - 2));
        } else if (type == ptLoopIn || type == ptLoopOut) {
            // Loop mode is requested before playback, which starts at most one second ahead of the
            // loop's end. A loop from 10 to 14 plays from 13; one from 10 to 10.5 plays from 10,
            // not from before its start.
            if (OnSetLoopMode)
                OnSetLoopMode();
            OnPlayFromPosition(std::max(fItem->GetEffectiveCuePosition(ptLoopIn),
                fItem->GetEffectiveCuePosition(ptLoopOut) - 1));
        } else {
            OnPlayFromPosition(fItem->GetCuePosition(type));
        }
        break;
    case btZoom:
        if (OnZoomToPosition) {
            // The effective position is used here, and zero or less gives no zoom.
            const double p = fItem->GetEffectiveCuePosition(type);
            if (p > 0)
                OnZoomToPosition(p);
        }
        break;
    }
}

QString TCueMarkerListPresenter::Caption(TCuePositionType iType)
{
    return TEnum<TCuePositionType>::ToCaption(iType);
}

QString TCueMarkerListPresenter::ValueText(TCuePositionType iType) const
{
    if (!fItem)
        return {};
    const double p = fItem->GetCuePosition(iType);
    if (p == 0)
        return {};
    const QString text = FormatTimeValue(kCueValueFormat, true, std::abs(p));
    return p < 0 ? QStringLiteral("- ") + text : text;
}

QString TCueMarkerListPresenter::EditText(TCuePositionType iType) const
{
    // Unlike ValueText, this passes an unset 0 and the sign of a negative position straight to the
    // formatter.
    return fItem ? FormatTimeValue(kCueValueFormat, true, fItem->GetCuePosition(iType)) : QString();
}

void TCueMarkerListPresenter::SetValueFromText(TCuePositionType iType, const QString& iText)
{
    // Text that does not parse gives 0 and so clears the marker. The value is not limited to the
    // duration as a nudge is.
    if (fItem)
        fItem->SetCuePosition(iType, ParseTimeValue(iText));
}
