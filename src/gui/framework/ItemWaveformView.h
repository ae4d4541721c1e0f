#pragma once

// The waveform of one playlist item as a window of another family embeds it (the
// cartwall's toolbar shows the cart that started last). The editors install the real view
// with SetItemWaveformViewFactory; until they do, none is made and the window leaves the
// place empty. Main thread only.

#include "core/Interface.h"

#include <QString>

#include <functional>
#include <memory>

class IConfigValues;
class IConfiguration;
class IInstanceData;
class IPlaylistItem;
class QWidget;

class IItemWaveformView {
public:
    virtual ~IItemWaveformView() = default;

    // The view's widget, owned by the parent it was made for.
    virtual QWidget* Widget() = 0;
    // None: nothing is shown.
    virtual void SetItem(const Ref<IPlaylistItem>& iItem) = 0;
    // The options from the on/off keys iPrefix + option key of the section, with the
    // view's defaults (Visible, CurrentPositionLine, CurrentPositionColor, CueData,
    // MouseNavigation); whether the view is to be shown at all (Visible).
    virtual bool ReadOptions(const Ref<IConfiguration>& iConfig, const QString& iCategory,
        const QString& iSection, const QString& iPrefix)
        = 0;
    // The position shown (seconds) is asked of iGetPosition; a position the user sets goes
    // to iSetPosition.
    virtual void SetPositionHandlers(
        std::function<double()> iGetPosition, std::function<void(double)> iSetPosition)
        = 0;
    // The keys iPrefix + key of iValues over the view's own skin (that of the section
    // "Waveform").
    virtual void LoadSkin(const Ref<IConfigValues>& iValues, const QString& iPrefix) = 0;
};

using TItemWaveformViewFactory = std::function<std::unique_ptr<IItemWaveformView>(
    QWidget* iParent, const Ref<IInstanceData>& iInstance)>;

// None given: no view is made any more.
void SetItemWaveformViewFactory(TItemWaveformViewFactory iFactory);
// None while no factory is installed.
std::unique_ptr<IItemWaveformView> CreateItemWaveformView(
    QWidget* iParent, const Ref<IInstanceData>& iInstance);
