#pragma once

// TRunScriptAction (class ID RunScript, "Run script", category "Miscellaneous"): runs a
// script file once through the scripting module, with no current playlist. The file name
// is expanded as the action's options say; a relative name is the script folder's. Errors
// (no scripting module, a script that does not compile or fails) pass to the action list.

#include "playout/actions/FileActions.h"

class TRunScriptAction : public TBaseFileAction {
public:
    static const TClassInfo& ClassInfo();

    using TBaseFileAction::TBaseFileAction;

protected:
    ~TRunScriptAction() override = default;

    QString DoGetFilter() override;
    void DoExecute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override;
};
