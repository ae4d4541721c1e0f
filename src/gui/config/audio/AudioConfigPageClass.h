#pragma once

// The class description of an audio configuration page: placed under "Audio Settings" by
// its path, also offered while the program runs.

#include "gui/framework/BaseConfigPageForm.h"

template <class T>
TConfigPageClass AudioConfigPageClass(
    const char* iID, const char* iDescription, std::int32_t iPriority, const char* iConfigPath)
{
    TConfigPageClass c;
    c.Form.ID = QString::fromLatin1(iID);
    c.Form.Description = QString::fromLatin1(iDescription);
    c.Form.Priority = iPriority;
    c.Form.Parent = &TBaseConfigPageForm::Class().Form;
    c.Parent = &TBaseConfigPageForm::Class();
    c.ConfigPath = QString::fromLatin1(iConfigPath);
    c.RuntimePage = true;
    c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                   bool iRuntime) -> TBaseConfigPageForm* {
        return TBaseConfigPageForm::New<T>(iOwner, iRuntime, iInstance);
    };
    return c;
}
