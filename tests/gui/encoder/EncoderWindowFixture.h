#pragma once

// The setting of the encoder windows' tests: the encoder test instance with the core GUI
// module (every window needs its skin manager), and an encoder module around the test's
// own encoder, added to the instance's modules on request.

#include "../../encoder/EncoderTestSupport.h"
#include "../GuiFixture.h"

#include "gui/framework/CoreGUIModule.h"

#include "encoder/EncoderModule.h"

#include "core/ClassAttributes.h"

namespace encodertest {

// An encoder module around the test's encoder.
class TTestEncoderModule : public TModule, public virtual IEncoderModule {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TTestEncoderModule, TModule>(
            "TTestEncoderModule", Attributes(ClassIDAttribute("TestEncoder")));
        return sInfo;
    }
    using TModule::TModule;
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IEncoderModule>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TModule::QueryInterface(iIID, oObject);
    }
    Ref<IStreamingEncoder> GetStreamingEncoder() override { return fEncoder; }
    Ref<IStreamingEncoder> fEncoder;
};

class EncoderWindowTest : public EncoderTest {
protected:
    EncoderWindowTest()
    {
        EnsureWidgetApplication();
        fGUI = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(Instance()));
        fInstance.fModules->Add(Ref<IModule>(fGUI.get()));
        fGUI->Initialize();
    }
    ~EncoderWindowTest() override { fGUI->Finalize(); }
    // Adds the encoder module around a new encoder of the test.
    void AddEncoderModule()
    {
        Ref<TTestEncoderModule> module(NewObject<TTestEncoderModule>(Instance()));
        module->fEncoder
            = Ref<IStreamingEncoder>(static_cast<IBassStreamingEncoder*>(NewEncoder().get()));
        fInstance.fModules->Add(Ref<IModule>(module.get()));
    }

    Ref<TCoreGUIModule> fGUI;
};

} // namespace encodertest
