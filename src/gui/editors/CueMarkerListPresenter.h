#pragma once

// TCueMarkerListPresenter: what a cue marker list shows and does, without widgets: one
// row per cue position type that passes the filter, the focused row, and the eight row
// buttons (nudge back and forth, flip to the other end, auto-detect, set from the play
// position, clear, audition, zoom) working directly on the item's positions. A position
// is in seconds, positive from the start, negative back from the end, 0 for unset. No
// action compares a position with the others: any order of positions may be stored; the
// nudges only keep a value inside the item's duration. The host answers the events (play
// position, audition, loop monitoring, play from, zoom); those not set are skipped.
// Main thread only.

#include "core/Interface.h"
#include "core/QuorvaneTypes.h"

#include <QString>

#include <functional>

class IPlaylistItem;

// The row buttons in their order (also the order of their images).
enum TCueButtonType { btMinus, btPlus, btReverse, btAuto, btSet, btClear, btTest, btZoom };
inline constexpr int kCueButtonCount = 8;

// The modifier keys that choose a nudge step: Ctrl 1 s, Shift 0.1 s, else 0.01 s.
struct TCueShiftState {
    bool Ctrl = false;
    bool Shift = false;
};

class TCueMarkerListPresenter {
public:
    TCueMarkerListPresenter(TCuePositionTypes iFilter, bool iHasAutoCueEngine);

    std::function<double()> OnGetPosition;
    std::function<void(double iPosition)> OnCueModeOn;
    std::function<void()> OnSetLoopMode;
    std::function<void(double iPosition)> OnPlayFromPosition;
    std::function<void(double iPosition)> OnZoomToPosition;
    // Runs work that reads the audio file (AUTO's search) away from the window's event
    // handling; inline when not set. The work's failure passes on.
    std::function<void(const std::function<void()>& iWork)> OnRunFileWork;

    void SetItem(const Ref<IPlaylistItem>& iItem);
    const Ref<IPlaylistItem>& Item() const { return fItem; }
    TCuePositionTypes Filter() const { return fFilter; }
    bool RowVisible(TCuePositionType iType) const { return fFilter.Contains(iType); }
    // AUTO stands only in the rows Cue In, Fade Out and Cue Out.
    static bool ButtonVisible(TCuePositionType iType, TCueButtonType iButton);
    // Every button needs an item; AUTO also the item's auto-cue capability and an engine.
    bool ButtonEnabled(TCueButtonType iButton) const;

    // The focused row (also one the filter hides); none at first.
    bool HasFocused() const { return fHasFocused; }
    TCuePositionType Focused() const { return fFocused; }
    void SetFocused(TCuePositionType iType);

    // Performs a button's action on the focused row; nothing without a row or an item.
    void ExecuteButton(TCueButtonType iButton, TCueShiftState iShift);

    // The row's caption ("Cue In", "Start Next", ...).
    static QString Caption(TCuePositionType iType);
    // The stored position as the row shows it: empty when unset or without an item, the
    // trimmed time of its absolute value, "- " in front of one counted from the end.
    QString ValueText(TCuePositionType iType) const;
    // The text the value editor starts with.
    QString EditText(TCuePositionType iType) const;
    // Stores a typed value (s, m:s or h:m:s, each with a fraction); anything else is 0.
    void SetValueFromText(TCuePositionType iType, const QString& iText);

private:
    TCuePositionTypes fFilter;
    bool fHasAutoCueEngine;
    Ref<IPlaylistItem> fItem;
    bool fHasFocused = false;
    TCuePositionType fFocused = ptCueIn;
};
