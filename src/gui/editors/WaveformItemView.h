#pragma once

// TWaveformItemView: the editors' waveform display as the item waveform view other
// families embed (IItemWaveformView); InstallWaveformItemViews makes it the one they get.
// Main thread only.

#include "gui/framework/ItemWaveformView.h"

class TWaveformDisplay;

class TWaveformItemView : public IItemWaveformView {
public:
    TWaveformItemView(QWidget* iParent, const Ref<IInstanceData>& iInstance);

    QWidget* Widget() override;
    TWaveformDisplay* Display() const { return fDisplay; }
    void SetItem(const Ref<IPlaylistItem>& iItem) override;
    bool ReadOptions(const Ref<IConfiguration>& iConfig, const QString& iCategory,
        const QString& iSection, const QString& iPrefix) override;
    void SetPositionHandlers(
        std::function<double()> iGetPosition, std::function<void(double)> iSetPosition) override;
    void LoadSkin(const Ref<IConfigValues>& iValues, const QString& iPrefix) override;

private:
    TWaveformDisplay* fDisplay;
};

// Installs (or with false removes) the factory of these views.
void InstallWaveformItemViews(bool iInstall);
