#pragma once

// TNotificationScriptsConfigPageForm: the "Background Scripts" page of the configuration
// program: the scripting module's background scripts, added (a file is picked first),
// removed, configured, enabled and ordered; saving writes them into the configuration
// category "scripting" as sections "NotificationScript0" ..., which the playout program
// loads at its next start. Main thread only.

#include "gui/framework/ConfigObjectListConfigPageForm.h"

class TNotificationScriptsConfigPageForm : public TConfigObjectListConfigPageForm {
    Q_OBJECT
public:
    // "Background Scripts", order 110; made for the scripting module's list, which must
    // exist.
    static const TConfigPageClass& Class();

    TNotificationScriptsConfigPageForm(QWidget* iOwner, bool iRuntime,
        const Ref<IInstanceData>& iInstance, const Ref<IConfigObjectList>& iList);

    void SaveSettings() override;

private:
    Ref<IConfigObjectList> fScripts;
};

class IFactory;

// The page and the dialog of background scripts, and the form of a script database, for
// the class factory.
void RegisterScriptingConfigClasses(IFactory& iFactory);
