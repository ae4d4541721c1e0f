/*
 * Presents a window as a configuration object. The constructor has the form class create the
 * window, and from then on caption, class ID and settings are asked of that window, so the wrapper
 * keeps no copies of them. Reading and writing the configuration both run the base class first and
 * the window second.
 */
#include "gui/framework/ToolWindowWrapper.h"

#include "gui/framework/BaseToolWindowForm.h"

#include "core/ConfigIntf.h"
#include "core/CoreErrors.h"

const TClassInfo& TToolWindowWrapper::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TToolWindowWrapper, TConfigObject>("TToolWindowWrapper",
            Attributes(PersistentXMLNodeNameAttribute("ScreenObject"),
                MessageQueueTypeAttribute(mqtNone)));
    return sInfo;
}

TToolWindowWrapper::TToolWindowWrapper(
    const Ref<IInstanceData>& iInstance, const TToolWindowFormClass& iClass)
    : TConfigObject(iInstance)
{
    fForm = dynamic_cast<TBaseToolWindowForm*>(iClass.Create(nullptr, iInstance));
    // Past this check fForm is never null, which is why the other methods use it unchecked.
    if (!fForm)
        throw EIntfCastError();
    fForm->TranslateTexts();
    // Set after TranslateTexts, so the window title ends up as the caption whatever the
    // translation did to it.
    fForm->setWindowTitle(fForm->GetCaption());
}

TToolWindowWrapper::~TToolWindowWrapper()
{
    delete fForm;
}

HRESULT TToolWindowWrapper::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IToolWindow>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TConfigObject::QueryInterface(iIID, oObject);
}

QString TToolWindowWrapper::GetObjectClassID()
{
    return fForm->ToolWindowClass().ID;
}

QString TToolWindowWrapper::GetCaption()
{
    return fForm->GetCaption();
}

Ref<IConfigValues> TToolWindowWrapper::DoGetConfig()
{
    Ref<IConfigValues> values = TConfigObject::DoGetConfig();
    // The window's settings are added to the object the base class returned, so both share one
    // flat set of names.
    values->AddStrings(Ref<IStrings>(fForm->GetConfig().get()));
    return values;
}

void TToolWindowWrapper::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    TConfigObject::DoSetConfig(iConfig);
    fForm->SetConfig(iConfig);
}
