#pragma once

// Configuration pages and configuration forms as the rest of the program sees them.
//
// A configuration page edits one area of the configuration and is embedded in a container
// (the control panel of the running program, the configuration program); its class says
// where it belongs in the container's menu tree and whether it is offered while the program
// runs. A configuration form is a dialog that edits one object; its class names the
// interfaces the object must support, and the class that demands the most of them wins.
// Both reach the class factory as adapters: pages under the kind IConfigPageAdapter, forms
// under IConfigFormAdapter. Main thread only.

#include "gui/framework/BaseInstanceForm.h"

#include <functional>

class TBaseConfigForm;
class TBaseConfigPageForm;

// What a caller hands a configuration form unchanged (a list page's context, for example).
using TEditContext = void*;
using TConfigReplacedEvent = std::function<void(TBaseConfigPageForm* iSender)>;

class IConfigPage : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{ABC5E1AB-D11F-416F-809E-628E6541C2A3}");

    // Hands the page's values to the running objects.
    virtual void ApplySettings() = 0;
    // Writes the page's values into the configuration store.
    virtual void SaveSettings() = 0;
    // The page itself.
    virtual Ref<IConfigPage> SetOnConfigReplaced(TConfigReplacedEvent iHandler) = 0;
    // Re-reads what depends on other pages.
    virtual void RefreshPage() = 0;
};

class IConfigPageAdapter : public virtual IFactoryClass {
public:
    static constexpr TGUID IID = TGUID::FromString("{71A12250-1B7E-4434-ADAC-4673CD5E239C}");

    // A new page of the class; iRuntime: it edits the running system.
    virtual TBaseConfigPageForm* CreatePage(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance, bool iRuntime)
        = 0;
    // The levels of the menu tree separated by "\" ("Miscellaneous\Options").
    virtual QString GetConfigPath() = 0;
    virtual bool IsRuntimePage() = 0;
};

class IConfigForm : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{47178ADC-FD7D-4C55-BE2C-E61F1D08CA4C}");

    virtual bool GetEmbedded() = 0;
    virtual void SetEmbedded(bool iValue) = 0;
    // Writes the controls into the object inside one update of it.
    virtual void Save() = 0;
};

class IConfigFormAdapter : public virtual IFactoryClass {
public:
    static constexpr TGUID IID = TGUID::FromString("{04CA8E63-8EAC-4694-B593-341E8881A786}");

    // 0 when the object lacks one of the class's interfaces, else how many it names.
    virtual std::int32_t SupportsObject(const Ref<IInterface>& iObject) = 0;
    // False: the new object is not to be added.
    virtual bool PreConfigureObject(
        const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
        = 0;
    // Shows the form modally; true when it was closed with OK.
    virtual bool ConfigureObject(
        const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
        = 0;
    // A form without its buttons; the caller parents and shows it.
    virtual TBaseConfigForm* CreateEmbeddedConfigForm(QWidget* iOwner,
        const Ref<IInstanceData>& iInstance, TEditContext iContext, const Ref<IInterface>& iObject)
        = 0;
};
