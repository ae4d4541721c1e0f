// The browser host of the browser family for the screenshot program: a folder page over tone
// files made for the shot, with the durations the worker read, and the recycle bin with two
// items the engine took out; as the stack of panes (the default) or as tabs.

#include "../browsers/BrowsersFixture.h"
#include "ShotSkinMode.h"

#include "gui/browsers/ClockBrowserForm.h"
#include "gui/browsers/DirectoryBrowserForm.h"
#include "gui/browsers/DirectoryListing.h"
#include "gui/browsers/NewBrowserHostForm.h"
#include "gui/browsers/OldBrowserHostForm.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/SkinManagerIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {

class TBrowserHostShot : public QWidget {
public:
    TBrowserHostShot(const Ref<ISkinManager>& iProgramSkin, bool iTabs, bool iClocks = false)
        : fProgramSkin(iProgramSkin)
    {
        setWindowTitle(QStringLiteral("Browser"));
        fInstance.fModule->GetSkinManager()->SetMode(fProgramSkin->GetMode());
        const char* names[] = { "Blue Horizon.mp3", "City Lights.wav", "Golden Hour.mp3",
            "Morning Jingle.wav", "Station ID.wav", "Sunrise.ogg" };
        const double seconds[] = { 14.4, 9, 12.5, 3, 4.2, 7.8 };
        for (int i = 0; i < 6; ++i)
            tonetest::MakeToneFile(
                fFolder.File(QString::fromLatin1(names[i])), 330 + 55 * i, seconds[i]);
        browsertest::WriteText(fFolder.File(QStringLiteral("Morning Show.qvp")),
            "<?xml version=\"1.0\"?>\r\n<Playlist></Playlist>\r\n");
        browsertest::WriteText(fFolder.File(QStringLiteral("running order.txt")), "not listed");
        for (const char* title : { "Paper Planes", "Weather" }) {
            Ref<IPlaylistItem> item = fInstance.GetFactory()->CreateDummyPlaylistItem();
            item->SetTitle(QString::fromLatin1(title));
            fInstance.fBin->Add(Ref<IInterface>(item.get()));
        }

        if (iTabs)
            fHost = new TOldBrowserHostForm(nullptr, fInstance.Self());
        else
            fHost = new TNewBrowserHostForm(nullptr, fInstance.Self());
        if (iClocks) {
            // The pages that show the time and a comment, the LED clock in front.
            for (const TBrowserFormClass* c : { &TClockBrowserForm::Class(),
                     &TCommentViewerBrowserForm::Class(), &TLEDClockBrowserForm::Class() })
                fHost->AddBrowser(c->CreateDefault(nullptr, fInstance.Self()));
            static_cast<TCommentViewerBrowserForm*>(fHost->GetBrowser(1))
                ->Comment()
                ->setPlainText(QStringLiteral("Back-announce the weather, then the traffic."));
            Fill();
            return;
        }
        fHost->AddRecycleBinBrowser();
        auto* folder = new TDirectoryBrowserForm(
            nullptr, fFolder.Path(), QStringLiteral("Music"), fInstance.Self());
        fHost->AddBrowser(folder);
        ServeEventsUntil(
            [folder] { return !folder->Listing().Entries().empty() && !folder->Listing().Busy(); });
        Fill();
    }
    void Fill()
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(fHost);
        resize(360, 420);
    }
    ~TBrowserHostShot() override { delete fHost; }

protected:
    // The program's mode switched while the shot is shown: the shot's own skin manager
    // follows, as the host follows the program's one in the program.
    void changeEvent(QEvent* iEvent) override
    {
        QWidget::changeEvent(iEvent);
        FollowProgramSkinMode(
            iEvent, fInstance.fModule->GetSkinManager().get(), fProgramSkin.get());
    }

private:
    Ref<ISkinManager> fProgramSkin;
    testsupport::TempDir fFolder;
    TBrowserTestInstance fInstance;
    TBaseBrowserHostForm* fHost = nullptr;
};

} // namespace

QWidget* MakeBrowserHostShot(const Ref<IInstanceData>& iInstance)
{
    return new TBrowserHostShot(GetSkinManager(iInstance), false);
}

QWidget* MakeBrowserHostTabsShot(const Ref<IInstanceData>& iInstance)
{
    return new TBrowserHostShot(GetSkinManager(iInstance), true);
}

QWidget* MakeBrowserClocksShot(const Ref<IInstanceData>& iInstance)
{
    return new TBrowserHostShot(GetSkinManager(iInstance), false, true);
}
