// The cartwall page for the screenshot program: a 6 x 4 page of a real cartwall control
// whose carts play on a manual-clock output: idle carts (some with colours of their own,
// one selected, some two cells wide, some with an artist line), three playing a second or
// two into their files and one whose file is missing, in error. The shot owns its own
// playout instance (with a core GUI module in the mode of the program's skin manager,
// following its switches) and frees it with the window.

#include "../cartwall/SampleCartwall.h"
#include "ShotSkinMode.h"

#include "core/InstanceDataIntf.h"
#include "gui/cartwall/AudioCartwallItemConfigForm.h"
#include "gui/cartwall/CartwallConfigData.h"
#include "gui/cartwall/CartwallForm.h"
#include "gui/cartwall/CartwallFavoritesConfigPageForm.h"
#include "gui/cartwall/CartwallGeneralConfigPageForm.h"
#include "gui/cartwall/CartwallOptionsConfigPageForm.h"
#include "gui/cartwall/CartwallTriggerConfigForm.h"
#include "gui/cartwall/EditCartwallTriggersForm.h"
#include "gui/cartwall/CartwallPageForm.h"
#include "gui/cartwall/EditCartwallPageForm.h"

#include "gui/editors/WaveformStripAdapter.h"

#include "playout/CartwallTrigger.h"

#include "app/actions/ActionsIntf.h"
#include "app/actions/DummyAction.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/StringsIntf.h"
#include "core/FactoryIntf.h"

#include <QTabWidget>

#include <QEvent>
#include <QVBoxLayout>

#include <memory>

namespace {

using cartwallsample::TSampleCartwall;

// A shot on a sample cartwall of its own: the window goes before the wall, and the wall's
// skin manager follows the program's mode while the shot is shown, as the page follows
// the program's one in the program.
class TWallShot : public QWidget {
public:
    TWallShot(const Ref<ISkinManager>& iProgramSkin, int iColumns, int iRows)
        : fProgramSkin(iProgramSkin)
        , fWall(std::make_unique<TSampleCartwall>(iColumns, iRows, iProgramSkin->GetMode()))
    {
        setWindowTitle(QStringLiteral("Cartwall"));
    }
    ~TWallShot() override
    {
        delete fForm;
        fWall.reset();
    }

protected:
    void changeEvent(QEvent* iEvent) override
    {
        QWidget::changeEvent(iEvent);
        FollowProgramSkinMode(
            iEvent, fWall ? fWall->SkinManager().get() : nullptr, fProgramSkin.get());
    }
    // Fills the shot.
    void Place(QWidget* iForm)
    {
        fForm = iForm;
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(iForm);
    }

    Ref<ISkinManager> fProgramSkin;
    std::unique_ptr<TSampleCartwall> fWall;
    QWidget* fForm = nullptr;
};

class TCartwallShot : public TWallShot {
public:
    explicit TCartwallShot(const Ref<ISkinManager>& iProgramSkin)
        : TWallShot(iProgramSkin, 6, 4)
    {
        fWall->fCartwall->SetPadding(3);
        fWall->fCartwall->SetEOFWarning(5);
        fWall->fCartwall->SetOptions(fWall->fCartwall->GetOptions().Include(coShowArtist));
        TSampleCartwall& w = *fWall;
        w.AddCart(QStringLiteral("Station ID"), 0, 0);
        const auto opener = w.AddCart(
            QStringLiteral("Morning Show Opener"), 1, 0, 2, QStringLiteral("The Example Band"));
        w.AddCart(QStringLiteral("Weather Bed"), 3, 0, 1, {}, 0x80C0A0);
        w.AddCart(QStringLiteral("Traffic"), 4, 0);
        w.AddCart(QStringLiteral("Applause"), 5, 0);
        w.AddCart(QStringLiteral("Sweeper"), 0, 1);
        w.AddCart(QStringLiteral("News Intro"), 1, 1, 1, QStringLiteral("Newsroom"), 0xB06030);
        w.AddCart(QStringLiteral("Drum Roll"), 2, 1);
        w.AddCart(QStringLiteral("Laughter"), 3, 1);
        const auto sponsor
            = w.AddCart(QStringLiteral("Sponsor Spot"), 4, 1, 2, QStringLiteral("City Bakery"));
        w.AddCart(QStringLiteral("Promo: Weekend"), 0, 2);
        w.AddCart(
            QStringLiteral("Jingle: the longest station jingle ever made for the morning"), 1, 2);
        w.AddCart(QStringLiteral("Missing File"), 2, 2, 1, {}, clNone,
            w.fInstance.fDir.File(QStringLiteral("missing.wav")));
        w.AddCart(QStringLiteral("Phone Ring"), 3, 2);
        w.AddCart(QStringLiteral("Time Signal"), 5, 2, 1, {}, 0xC0A0E0);
        const auto bed = w.AddCart(QStringLiteral("Music Bed"), 0, 3, 2);
        const auto horn = w.AddCart(QStringLiteral("Horn"), 3, 3);
        w.WaitForLoads();
        w.PlayerOf(opener)->Click();
        w.PlayerOf(bed)->Click();
        w.fDevice->PlaySeconds(1.5);
        w.PlayerOf(sponsor)->Click();
        w.fDevice->PlaySeconds(1);
        w.fPage->SelectItem(Ref<ICartwallItem>(horn));

        Place(new TCartwallPageForm(
            this, w.fSkin, w.fPage, Ref<ICartwallControl>(w.fCartwall), w.Instance()));
        resize(960, 520);
    }
};

// The cartwall window: two pages on their tabs ("Jingles" shown, with carts playing, and
// a modified "Beds"), the toolbar with ON lit, on a 4 x 3 wall. Like the page shot it
// owns its playout instance and follows the program's mode.
class TCartwallWindowShot : public TWallShot {
public:
    explicit TCartwallWindowShot(const Ref<ISkinManager>& iProgramSkin)
        : TWallShot(iProgramSkin, 4, 3)
    {
        TSampleCartwall& w = *fWall;
        w.fCartwall->SetPadding(3);
        const Ref<ICartwallPageControl> jingles = w.fPage;
        jingles->SetCaption(QStringLiteral("Jingles"));
        const auto id = w.AddCart(QStringLiteral("Station ID"), 0, 0);
        w.AddCart(
            QStringLiteral("Morning Show Opener"), 1, 0, 2, QStringLiteral("The Example Band"));
        w.AddCart(QStringLiteral("Weather Bed"), 3, 0, 1, {}, 0x80C0A0);
        w.AddCart(QStringLiteral("Traffic"), 0, 1);
        const auto news = w.AddCart(QStringLiteral("News Intro"), 1, 1, 1, {}, 0xB06030);
        w.AddCart(QStringLiteral("Sweeper"), 2, 1);
        w.AddCart(QStringLiteral("Time Signal"), 0, 2, 1, {}, 0xC0A0E0);
        w.AddCart(QStringLiteral("Applause"), 3, 2);
        w.WaitForLoads();
        w.PlayerOf(id)->Click();
        w.fDevice->PlaySeconds(1.5);
        w.PlayerOf(news)->Click();
        w.fDevice->PlaySeconds(0.5);
        const Ref<ICartwallPageControl> beds = w.fCartwall->AddPage(false);
        w.fPage = beds;
        w.AddCart(QStringLiteral("Music Bed"), 0, 0, 2);
        w.AddCart(QStringLiteral("Talk Bed"), 2, 0, 2);
        beds->SetCaption(QStringLiteral("Beds"));
        beds->SetModified(true);
        w.fPage = jingles;
        w.fCartwall->SetOnAirMode(oamOnAir);

        // With the editors' waveform, as the program runs it.
        InstallWaveformStrip();
        Place(new TCartwallForm(this, false, Ref<ICartwallControl>(w.fCartwall), w.Instance()));
        UninstallWaveformStrip();
        resize(900, 420);
    }
};

} // namespace

QWidget* MakeCartwallPageShot(const Ref<IInstanceData>& iInstance)
{
    return new TCartwallShot(GetSkinManager(iInstance));
}

QWidget* MakeCartwallWindowShot(const Ref<IInstanceData>& iInstance)
{
    return new TCartwallWindowShot(GetSkinManager(iInstance));
}

// The page properties dialog of a page of eight carts, three of them in the NEXT sequence.
QWidget* MakeCartwallPagePropertiesShot(const Ref<IInstanceData>& iInstance)
{
    auto* wall = new TSampleCartwall(4, 2, GetSkinManager(iInstance)->GetMode());
    const char* titles[] = { "Station ID", "Morning Show Opener", "Weather Bed", "Traffic",
        "News Intro", "Sponsor Spot", "Time Signal", "Music Bed" };
    Ref<IStrings> sequence = CreateStrings();
    for (int i = 0; i < 8; ++i) {
        const auto cart = wall->AddCart(QString::fromLatin1(titles[i]), i % 4, i / 4);
        if (i == 1 || i == 4 || i == 3)
            sequence->Add(cart->GetID());
    }
    wall->fPage->SetSequence(sequence);
    auto* form = new TEditCartwallPageForm(nullptr, wall->fPage, wall->Instance());
    // The dialog's instance goes after the dialog.
    QObject::connect(form, &QObject::destroyed, [wall] { delete wall; });
    return form;
}

namespace {

// A page of four carts whose first has two triggers (one with an additional action), and
// the edit context of that cart, freed with the dialog shown on it.
struct TTriggerSample {
    explicit TTriggerSample(TSkinMode iMode)
        : Wall(4, 2, iMode)
    {
        const char* titles[] = { "Station ID", "Applause", "Music Bed", "Drum Roll" };
        Ref<IAudioCartwallItem> carts[4];
        for (int i = 0; i < 4; ++i)
            carts[i] = Wall.AddCart(QString::fromLatin1(titles[i]), i, 0);
        Cart = carts[0];
        const Ref<IInstanceData> instance = Wall.Instance();
        // The trigger class, as the cartwall module registers it, so that Add offers it.
        instance->GetFactory()->RegisterClass(ICartwallTrigger::IID,
            TCartwallTrigger::CreateAdapter(TCartwallTrigger::ClassInfo()), 0);
        auto trigger = [&](TCartwallTriggerCondition iCondition, TCartwallTriggerAction iAction,
                           const Ref<IAudioCartwallItem>& iOther) {
            Ref<ICartwallTrigger> t(
                static_cast<ICartwallTrigger*>(NewObject<TCartwallTrigger>(instance)));
            t->SetCondition(iCondition);
            t->SetAction(iAction);
            t->SetOtherItem(iOther ? iOther->GetID() : QString());
            Cart->GetTriggers()->Add(Ref<IInterface>(t));
            return t;
        };
        trigger(tcOnStart, taFadeOutItem, carts[2]);
        const Ref<ICartwallTrigger> withActions = trigger(tcOnStop, taStartItem, carts[1]);
        withActions->GetAdditionalActions()->Add(
            Ref<IInterface>(Ref<IAction>(NewObject<TDummyAction>(instance))));
        trigger(tcOnStartNext, taStopAllOnThisPage, nullptr);
        Trigger = withActions;
        Context = { Ref<ICartwallControl>(Wall.fCartwall), Wall.fPage, Ref<ICartwallItem>(Cart) };
    }
    TSampleCartwall Wall;
    Ref<IAudioCartwallItem> Cart;
    Ref<ICartwallTrigger> Trigger;
    TCartwallConfigData Context;
};

template <class T> QWidget* DialogOn(TTriggerSample* iSample, const Ref<IInterface>& iObject)
{
    QWidget* form
        = TBaseConfigForm::New<T>(nullptr, iSample->Wall.Instance(), iObject, &iSample->Context);
    QObject::connect(form, &QObject::destroyed, [iSample] { delete iSample; });
    return form;
}

} // namespace

// The cart settings dialog of an audio cart, on its Triggers tab.
QWidget* MakeCartSettingsShot(const Ref<IInstanceData>& iInstance)
{
    auto* sample = new TTriggerSample(GetSkinManager(iInstance)->GetMode());
    auto* form = static_cast<TAudioCartwallItemConfigForm*>(
        DialogOn<TAudioCartwallItemConfigForm>(sample, Ref<IInterface>(sample->Cart)));
    form->PageControl1->setCurrentIndex(1);
    return form;
}

// The trigger dialog of a trigger that starts another cart and runs an action.
QWidget* MakeCartTriggerShot(const Ref<IInstanceData>& iInstance)
{
    auto* sample = new TTriggerSample(GetSkinManager(iInstance)->GetMode());
    return DialogOn<TCartwallTriggerConfigForm>(sample, Ref<IInterface>(sample->Trigger));
}

// The cartwall's general configuration page, for a 6 x 4 wall in a window of its own.
QWidget* MakeCartwallGeneralPageShot(const Ref<IInstanceData>& iInstance)
{
    auto* wall = new TSampleCartwall(6, 4, GetSkinManager(iInstance)->GetMode());
    const Ref<IConfiguration> config = wall->Instance()->GetConfig();
    config->WriteString(QStringLiteral("gui"), QStringLiteral("Cartwall"),
        QStringLiteral("OwnWindow"), QStringLiteral("on"));
    config->WriteString(kQuorvaneCategory, QStringLiteral("Cartwall"), QStringLiteral("EOFWarning"),
        QStringLiteral("5"));
    auto* page = TBaseConfigPageForm::New<TCartwallGeneralConfigPageForm>(
        nullptr, false, wall->Instance());
    page->setWindowFlags(Qt::Window);
    page->resize(560, 520);
    QObject::connect(page, &QObject::destroyed, [wall] { delete wall; });
    return page;
}

namespace {

// A page of the configuration program on its own instance, freed with the page.
template <class T> QWidget* ConfigPageShot(const Ref<IInstanceData>& iInstance)
{
    auto* wall = new TSampleCartwall(4, 2, GetSkinManager(iInstance)->GetMode());
    const Ref<IStrings> favorites = CreateStrings();
    for (const char* entry : { "/srv/quorvane/cartwall/Morning Jingles.qcp",
             "/srv/quorvane/cartwall/Sports.qcp", "/srv/quorvane/cartwall/Shows" })
        favorites->Add(QString::fromLatin1(entry));
    wall->Instance()->GetConfig()->WriteSectionItems(
        QStringLiteral("gui"), QStringLiteral("Cartwall Favorites"), favorites);
    auto* page = TBaseConfigPageForm::New<T>(nullptr, false, wall->Instance());
    page->setWindowFlags(Qt::Window);
    page->resize(560, 460);
    QObject::connect(page, &QObject::destroyed, [wall] { delete wall; });
    return page;
}

} // namespace

QWidget* MakeCartwallOptionsPageShot(const Ref<IInstanceData>& iInstance)
{
    return ConfigPageShot<TCartwallOptionsConfigPageForm>(iInstance);
}

QWidget* MakeCartwallFavoritesPageShot(const Ref<IInstanceData>& iInstance)
{
    return ConfigPageShot<TCartwallFavoritesConfigPageForm>(iInstance);
}
