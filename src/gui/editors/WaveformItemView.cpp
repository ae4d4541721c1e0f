/*
 * Adapts the display widget to the embedding interface by forwarding to it and its presenter.
 * Installing registers a factory that builds one adapter and one widget for each request; removing
 * registers an empty factory.
 */
#include "gui/editors/WaveformItemView.h"

#include "gui/editors/WaveformDisplay.h"

#include "core/ConfigurationIntf.h"

// The widget is created under iParent, so the view keeps a plain pointer and has no destructor
// that deletes it.
TWaveformItemView::TWaveformItemView(QWidget* iParent, const Ref<IInstanceData>& iInstance)
    : fDisplay(new TWaveformDisplay(iParent, iInstance))
{
}

QWidget* TWaveformItemView::Widget()
{
    return fDisplay;
}

void TWaveformItemView::SetItem(const Ref<IPlaylistItem>& iItem)
{
    // The presenter ignores an item it already shows, so update() requests the repaint in that
    // case too.
    fDisplay->SetItem(iItem);
    fDisplay->update();
}

bool TWaveformItemView::ReadOptions(const Ref<IConfiguration>& iConfig, const QString& iCategory,
    const QString& iSection, const QString& iPrefix)
{
    const TWaveformOptions defaults { woVisible, woCurrentPositionLine, woCurrentPositionColor,
        woCueData, woMouseNavigation };
    const TWaveformOptions options = iConfig
        ? TEnumSet<TWaveformOption>::FromConfig(iConfig, iCategory, iSection, defaults, iPrefix)
        : defaults;
    fDisplay->SetOptions(options);
    // woVisible is reported back to the caller, who decides whether to show the widget.
    return options.Contains(woVisible);
}

void TWaveformItemView::SetPositionHandlers(
    std::function<double()> iGetPosition, std::function<void(double)> iSetPosition)
{
    fDisplay->Presenter().OnGetPosition = std::move(iGetPosition);
    fDisplay->Presenter().OnSetPosition = std::move(iSetPosition);
}

void TWaveformItemView::LoadSkin(const Ref<IConfigValues>& iValues, const QString& iPrefix)
{
    // Null values keep the skin as it is.
    if (iValues)
        fDisplay->Skin().LoadSkin(iValues, iPrefix);
    fDisplay->update();
}

void InstallWaveformItemViews(bool iInstall)
{
    if (!iInstall) {
        SetItemWaveformViewFactory({});
        return;
    }
    SetItemWaveformViewFactory([](QWidget* iParent, const Ref<IInstanceData>& iInstance) {
        return std::unique_ptr<IItemWaveformView>(new TWaveformItemView(iParent, iInstance));
    });
}
