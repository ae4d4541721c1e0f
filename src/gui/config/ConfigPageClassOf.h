#pragma once

// The class description of a settings page of the configuration program: its window
// class, its place in the menu tree and whether the running program's control panel
// offers it too.

#include "gui/framework/BaseConfigPageForm.h"

#include "core/InstanceDataIntf.h"

template <class T>
TConfigPageClass ConfigPageClassOf(
    const char* iID, const char* iDescription, const char* iConfigPath, bool iRuntime)
{
    TConfigPageClass c;
    c.Form.ID = QString::fromLatin1(iID);
    c.Form.Description = QString::fromLatin1(iDescription);
    c.Form.Parent = &TBaseConfigPageForm::Class().Form;
    c.Parent = &TBaseConfigPageForm::Class();
    c.ConfigPath = QString::fromLatin1(iConfigPath);
    c.RuntimePage = iRuntime;
    c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                   bool iRuntimeUse) -> TBaseConfigPageForm* {
        return TBaseConfigPageForm::New<T>(iOwner, iRuntimeUse, iInstance);
    };
    return c;
}
