#pragma once

// The waveform of one item as other window families embed it (the playlist window's edit
// bar, the player panels): a widget that shows the item's waveform and the play position
// its owner reports. The editors install the real waveform display with
// SetWaveformStripFactory; until they do, a stand-in serves, an empty strip that only keeps
// the item. Options are the waveform display's option keys ("Visible", "CueData", ...;
// unknown keys are ignored). Main thread only.

#include "core/Interface.h"

#include <QStringList>

#include <functional>

class IInstanceData;
class IPlaylistItem;
class QWidget;

class IWaveformStrip {
public:
    virtual ~IWaveformStrip() = default;

    // The strip's widget, owned by the parent it was made for; it owns this object.
    virtual QWidget* Widget() = 0;
    // None shows nothing.
    virtual void SetItem(const Ref<IPlaylistItem>& iItem) = 0;
    virtual Ref<IPlaylistItem> Item() = 0;
    virtual void SetOptionKeys(const QStringList& iKeys) = 0;
    // The play position in seconds (-1: none), and a seek the user asks for.
    virtual void SetPositionSource(
        std::function<double()> iPosition, std::function<void(double)> iSeek)
        = 0;
};

// The option keys of the waveform display, in its order.
QStringList WaveformOptionKeys();

using TWaveformStripFactory
    = std::function<IWaveformStrip*(QWidget* iParent, const Ref<IInstanceData>& iInstance)>;
// An empty factory brings back the stand-in.
void SetWaveformStripFactory(TWaveformStripFactory iFactory);
IWaveformStrip* CreateWaveformStrip(QWidget* iParent, const Ref<IInstanceData>& iInstance);
