/*
 * Hands out waveform strips through a replaceable factory, so that callers need only the
 * interface. CreateWaveformStrip asks the installed factory and otherwise makes a plain widget
 * that remembers its item and ignores option keys and position source.
 */
#include "gui/framework/WaveformStrip.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include <QWidget>

namespace {

class TStandInWaveformStrip : public QWidget, public IWaveformStrip {
public:
    explicit TStandInWaveformStrip(QWidget* iParent)
        : QWidget(iParent)
    {
    }
    QWidget* Widget() override { return this; }
    // Keeps a reference to the item so that Item() can return it; nothing is drawn from it.
    void SetItem(const Ref<IPlaylistItem>& iItem) override { fItem = iItem; }
    Ref<IPlaylistItem> Item() override { return fItem; }
    void SetOptionKeys(const QStringList&) override { }
    void SetPositionSource(std::function<double()>, std::function<void(double)>) override { }

private:
    Ref<IPlaylistItem> fItem;
};

// Created at the first call, so a factory can be installed even during static initialisation,
// whatever the order of the source files.
TWaveformStripFactory& Factory()
{
    static TWaveformStripFactory sFactory;
    return sFactory;
}

} // namespace

QStringList WaveformOptionKeys()
{
    return { QStringLiteral("Visible"), QStringLiteral("LiveUpdate"),
        QStringLiteral("CurrentPositionLine"), QStringLiteral("CurrentPositionColor"),
        QStringLiteral("CueData"), QStringLiteral("CueDataLabel"),
        QStringLiteral("CueDataPosition"), QStringLiteral("CueDataTest"),
        QStringLiteral("FadeEnvelope"), QStringLiteral("VolumeEnvelope"),
        QStringLiteral("Timeline"), QStringLiteral("Titles"), QStringLiteral("Scrollbar"),
        QStringLiteral("MouseNavigation"), QStringLiteral("Seeking"), QStringLiteral("ReadOnly") };
}

void SetWaveformStripFactory(TWaveformStripFactory iFactory)
{
    // An empty function brings the plain widget back.
    Factory() = std::move(iFactory);
}

IWaveformStrip* CreateWaveformStrip(QWidget* iParent, const Ref<IInstanceData>& iInstance)
{
    if (Factory())
        return Factory()(iParent, iInstance);
    // The Qt parent deletes the widget; with a null iParent that falls to the caller.
    return new TStandInWaveformStrip(iParent);
}
