/*
 * Presents a waveform display as the framework's embeddable strip. A thin widget holds the display
 * as its sole content and passes the item, options and position callbacks through to it or to its
 * presenter, keeping no copy. The install function registers a factory that builds such widgets;
 * the uninstall function clears it.
 */
#include "gui/editors/WaveformStripAdapter.h"

#include "gui/editors/WaveformDisplay.h"

#include "gui/framework/WaveformStrip.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include <QVBoxLayout>

namespace {

class TWaveformStripAdapter : public QWidget, public IWaveformStrip {
public:
    TWaveformStripAdapter(QWidget* iParent, const Ref<IInstanceData>& iInstance)
        : QWidget(iParent)
        , fDisplay(new TWaveformDisplay(this, iInstance))
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(fDisplay);
    }
    QWidget* Widget() override { return this; }
    void SetItem(const Ref<IPlaylistItem>& iItem) override { fDisplay->SetItem(iItem); }
    Ref<IPlaylistItem> Item() override { return fDisplay->Item(); }
    void SetOptionKeys(const QStringList& iKeys) override
    {
        TWaveformOptions options;
        for (const QString& key : iKeys) {
            // The starting value only gives TryFromKey somewhere to write. Keys it rejects are
            // skipped, and an empty list yields an empty option set.
            TWaveformOption option = woVisible;
            if (TEnum<TWaveformOption>::TryFromKey(key, option))
                options.Include(option);
        }
        // An unchanged set is not assigned again, so repeating the same keys leaves the display
        // alone.
        if (options != fDisplay->Options())
            fDisplay->SetOptions(options);
    }
    void SetPositionSource(
        std::function<double()> iPosition, std::function<void(double)> iSeek) override
    {
        fDisplay->Presenter().OnGetPosition = std::move(iPosition);
        fDisplay->Presenter().OnSetPosition = std::move(iSeek);
    }
    QSize minimumSizeHint() const override { return { 40, 20 }; }

private:
    TWaveformDisplay* fDisplay;
};

} // namespace

void InstallWaveformStrip()
{
    SetWaveformStripFactory([](QWidget* iParent, const Ref<IInstanceData>& iInstance) {
        return static_cast<IWaveformStrip*>(new TWaveformStripAdapter(iParent, iInstance));
    });
}

void UninstallWaveformStrip()
{
    SetWaveformStripFactory({});
}
