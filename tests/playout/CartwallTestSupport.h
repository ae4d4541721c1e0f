#pragma once

// What the cartwall tests share: a factory that makes carts by class, file items from
// their XML and from a file name, and playlists; a real cartwall control on the player
// tests' instance, made from settings of the test's choice; routing nodes for carts; and
// carts of the fixture's tone placed on a page.

#include "PlayerTestSupport.h"

#include "playout/AudioCartwallItem.h"
#include "playout/CartPlayerControl.h"
#include "playout/CartwallControl.h"

#include "playlist/Playlist.h"
#include "support/Gate.h"
#include "support/FactoryStub.h"

#include "core/UpdateScope.h"

namespace cartwalltest {

using namespace playertest;

// Waits until every cart player of the page has loaded (or failed); false after 20 s.
inline bool WaitForCartLoads(const Ref<ICartwallPageControl>& iPage)
{
    return testsupport::WaitFor(
        [&] {
            for (std::int32_t i = 0; i < iPage->GetItems()->GetCount(); ++i) {
                auto* player = dynamic_cast<TCartPlayerControl*>(iPage->GetPlayerControl(i).get());
                if (player && (player->IsLoading() || player->GetState() == psLoading))
                    return false;
            }
            return true;
        },
        std::chrono::seconds(20));
}

class TCartFactory : public TFactoryStub {
public:
    const Ref<IInstanceData>* fInstance = nullptr;
    const Ref<IInstanceData>& Instance() { return *fInstance; }
    Ref<IPlaylistItem> CreatePlaylistItemFromXML(const Ref<ISXMLNode>& iNode) override
    {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        file->LoadFromXML(iNode);
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
    }
    Ref<IFilePlaylistItem> CreateFilePlaylistItem(
        const QString& iFilename, TFileImportTasks) override
    {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        file->SetFilename(iFilename);
        return Ref<IFilePlaylistItem>(static_cast<IFilePlaylistItem*>(file.get()));
    }
    Ref<IPlaylist> CreatePlaylist() override
    {
        return Ref<IPlaylist>(static_cast<IPlaylist*>(NewObject<TPlaylist>(Instance())));
    }
};

// A routing output whose file sources wait at a gate before they are built.
class TGatedFileDevice : public TManualFileDevice {
public:
    using TManualFileDevice::TManualFileDevice;
    Ref<IAudioSource> BuildFileSource(
        const Ref<IPlaylistItem>& iItem, const QString& iPath) override
    {
        EXPECT_TRUE(fGate.Wait());
        return TManualFileDevice::BuildFileSource(iItem, iPath);
    }
    TGate fGate;
};

class CartwallFixture : public PlayerFixture {
protected:
    CartwallFixture()
    {
        fFactory.fInstance = &fInstance.Instance();
        fFactory.Register<TAudioCartwallItem>(ICartwallItem::IID);
        fFactory.Register<TFilePlaylistItem>(IPlaylistItem::IID);
        fInstance.UseFactory(&fFactory);
    }
    ~CartwallFixture() override
    {
        fPage = nullptr;
        fCartwall = nullptr;
    }
    IPlaybackAudioRouting& Routing() { return *fInstance.fPlaybackRouting; }
    // The routing nodes of carts iFirst .. iLast, on air on iOnAir, PFL on TEST:2.
    void AddNodes(int iFirst, int iLast, const QString& iOnAir = QStringLiteral("TEST:1"))
    {
        for (int n = iFirst; n <= iLast; ++n) {
            const QString prefix = QStringLiteral("Cartwall_%1_").arg(n);
            for (const char* node : { "OnAir", "PFL", "VT" })
                Routing().AddNode(prefix + QLatin1String(node), QString(), QString(),
                    prefix + QLatin1String(node), 1, ncOther, {});
            Routing().SetSingleAssignment(prefix + "OnAir", iOnAir);
            Routing().SetSingleAssignment(prefix + "PFL", "TEST:2");
        }
    }
    // The cartwall from "Quorvane"/"Cartwall" settings ("Key=Value").
    void MakeCartwall(const QStringList& iSettings = {})
    {
        for (const QString& setting : iSettings)
            fInstance.fConfig->WriteString(QStringLiteral("Quorvane"), QStringLiteral("Cartwall"),
                setting.section(u'=', 0, 0), setting.section(u'=', 1));
        fCartwall = Ref<TCartwallControl>(NewObject<TCartwallControl>(Instance()));
        fMessages.Observe(Ref<IObservable>(static_cast<ICartwallControl*>(fCartwall.get())));
        fPage = fCartwall->GetActivePage();
    }
    Ref<IAudioCartwallItem> NewCart(
        const QString& iTitle = QStringLiteral("Tone"), const QString& iPath = QString())
    {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        file->SetFilename(iPath.isEmpty() ? fPath : iPath);
        file->SetTitle(iTitle);
        return Ref<IAudioCartwallItem>(
            static_cast<IAudioCartwallItem*>(NewObject<TAudioCartwallItem>(
                Instance(), Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get())))));
    }
    // A cart at the cell, added to the page, which numbers it at once.
    Ref<IAudioCartwallItem> AddCart(const Ref<ICartwallPageControl>& iPage, int iLeft, int iTop,
        int iWidth = 1, int iHeight = 1, const QString& iTitle = QStringLiteral("Tone"))
    {
        Ref<IAudioCartwallItem> cart = NewCart(iTitle);
        cart->SetRect({ iLeft, iTop, iLeft + iWidth, iTop + iHeight });
        iPage->GetItems()->Add(Ref<IInterface>(cart));
        iPage->Invalidate();
        return cart;
    }
    TCartPlayerControl* PlayerOf(const Ref<ICartwallItem>& iCart)
    {
        return dynamic_cast<TCartPlayerControl*>(fPage->GetPlayerControlOfItem(iCart).get());
    }
    // Waits until every cart player of the page has loaded (or failed).
    bool WaitForLoads(const Ref<ICartwallPageControl>& iPage) { return WaitForCartLoads(iPage); }
    // Waits until the messages queued for the page so far have been handled: the audio
    // library's notifications, then the queues of the cartwall and the page (which pass
    // changes down to the carts), of each cart's source, source control and player (which
    // pass their news up), and of the page again; then a change of the page comes back.
    void SettlePage(const Ref<ICartwallPageControl>& iPage)
    {
        audiolib::TRegistry::Instance().DrainSyncs();
        const Ref<IMessageDispatcher> dispatcher = fInstance.GetMessageDispatcher();
        EXPECT_TRUE(testsupport::PassQueues(
            dispatcher, { Ref<IInterface>(fCartwall), Ref<IInterface>(iPage) }));
        for (std::int32_t i = 0; i < iPage->GetItems()->GetCount(); ++i) {
            const Ref<ICartPlayerControl> player = iPage->GetPlayerControl(i);
            const Ref<ISourceControl> control
                = player ? player->GetCurrentSourceControl() : nullptr;
            EXPECT_TRUE(testsupport::PassQueues(dispatcher,
                { Ref<IInterface>(control ? control->GetSource() : nullptr),
                    Ref<IInterface>(control), Ref<IInterface>(player) }));
        }
        EXPECT_TRUE(testsupport::PassQueues(dispatcher, { Ref<IInterface>(iPage) }));
        const int before = CountOf("CARTWALLCONTROL_PAGECHANGE");
        iPage->Invalidate();
        EXPECT_TRUE(
            testsupport::WaitFor([&] { return CountOf("CARTWALLCONTROL_PAGECHANGE") > before; },
                std::chrono::seconds(20)));
    }

    TCartFactory fFactory;
    Ref<TCartwallControl> fCartwall;
    Ref<ICartwallPageControl> fPage;
};

} // namespace cartwalltest
