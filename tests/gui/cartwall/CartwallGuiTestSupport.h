#pragma once

// What the cartwall GUI tests share: the cartwall tests' real cartwall control on the
// manual-clock outputs (carts of a tone file made with ffmpeg), the core GUI module with
// its skin manager in the instance's module list, the cartwall skin as the window loads
// it, and waits that serve the main-thread queues until a condition holds.

#include "../GuiFixture.h"
#include "playout/CartwallTestSupport.h"

#include "gui/cartwall/CartwallSkin.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/SkinManagerIntf.h"

#include "core/StringsIntf.h"

#include <QApplication>

namespace cartwallguitest {

using namespace cartwalltest;

class CartwallGuiFixture : public CartwallFixture {
protected:
    CartwallGuiFixture()
    {
        EnsureWidgetApplication();
        fModule = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(Instance()));
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
        fModule->Initialize();
        LoadSkin();
    }
    ~CartwallGuiFixture() override
    {
        // Whatever observes the cartwall goes before it.
        fPage = nullptr;
        fCartwall = nullptr;
        fModule->Finalize();
    }
    Ref<ISkinManager> SkinManager() { return fModule->GetSkinManager(); }
    void LoadSkin()
    {
        fSkin.LoadDefaults();
        fSkin.LoadSkin(SkinManager()->GetSectionValues(QStringLiteral("Cartwall")));
    }
    // Serves the event loop (and with it the main-thread queues) until the condition
    // holds; 20 s at most.
    static bool SettleUntil(const std::function<bool()>& iCondition)
    {
        return testsupport::WaitFor(
            [&] {
                QApplication::processEvents();
                return iCondition();
            },
            std::chrono::seconds(20));
    }
    // A cart on the page whose player has loaded.
    Ref<IAudioCartwallItem> LoadedCart(int iLeft, int iTop, int iWidth = 1, int iHeight = 1,
        const QString& iTitle = QStringLiteral("Tone"))
    {
        Ref<IAudioCartwallItem> cart = AddCart(fPage, iLeft, iTop, iWidth, iHeight, iTitle);
        // A load that ran before the page numbered the cart fails and the next one follows
        // once the number is in: wait for the cart's end state, not for a pause between.
        EXPECT_TRUE(testsupport::WaitFor(
            [&] {
                TCartPlayerControl* player = PlayerOf(cart);
                return player && !player->IsLoading() && player->GetState() == psStopped;
            },
            std::chrono::seconds(20)));
        return cart;
    }

    // Includes or excludes one option of the cartwall.
    void SetOption(TCartwallOption iOption, bool iOn)
    {
        TCartwallOptions options = fCartwall->GetOptions();
        if (iOn)
            options.Include(iOption);
        else
            options.Exclude(iOption);
        fCartwall->SetOptions(options);
    }

    // The page's NEXT sequence as IDs.
    QStringList PageSequence()
    {
        QStringList ids;
        const Ref<IStrings> sequence = fPage->GetSequence();
        for (int i = 0; i < sequence->GetCount(); ++i)
            ids << sequence->GetItem(i);
        return ids;
    }

    Ref<TCoreGUIModule> fModule;
    TCartwallSkin fSkin;
};

} // namespace cartwallguitest
