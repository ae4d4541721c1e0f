// The action lists (.qva) and the event list (.qve) as files bring them: every action
// class of the application core is known; each list is written again after it was read.

#include "FuzzInput.h"

#include "app/AppActionClasses.h"
#include "app/EventList.h"
#include "app/actions/ActionClasses.h"
#include "app/actions/ActionList.h"
#include "support/FactoryStub.h"
#include "support/InstanceStub.h"

#include "core/InstanceDataIntf.h"
#include "core/InterfacedObject.h"
#include "core/SimpleXMLIntf.h"

namespace {

using TFuzzInstance = TInstanceStub<TMessageDispatcher, TInterfacedObject>;

struct TFuzzWorld {
    TFuzzWorld()
        : Stub(new TFuzzInstance)
        , Instance(Stub->Instance())
    {
        Stub->UseFactory(&Factory);
        RegisterActionClasses(Factory);
        RegisterAppActionClasses(Factory);
        Events = Ref<TEventList>(NewObject<TEventList>(Instance));
    }
    TFuzzInstance* Stub; // owned by Instance
    Ref<IInstanceData> Instance;
    TFactoryStub Factory;
    Ref<TEventList> Events;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    static TFuzzWorld sWorld;
    const QString text = fuzz::Text(iData, iSize);
    fuzz::Expecting([&] {
        Ref<ISXMLDocument> doc = CreateXMLDocFromXML(text);
        Ref<ISXMLNode> root = doc->GetDocumentElement();
        if (!root)
            return;
        fuzz::Expecting([&] {
            Ref<TActionList> actions(NewObject<TActionList>(sWorld.Instance));
            actions->LoadFromXML(root);
            actions->GetXML(false);
        });
        sWorld.Events->LoadFromXML(root);
        sWorld.Events->GetXML(false);
    });
    return 0;
}
