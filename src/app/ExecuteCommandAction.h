#pragma once

// The action that hands a text of the program's command vocabulary (several commands
// separated by ";") to the instance's remote controller (identifier "ExecuteCommand"). It
// runs program commands only; it starts no process.

#include "app/actions/BaseAction.h"

class TExecuteCommandAction : public TBaseAction, public IExecuteCommandAction {
public:
    static const TClassInfo& ClassInfo();

    using TBaseAction::TBaseAction;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    ~TExecuteCommandAction() override = default;

    void DoExecute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override;
    QString DoGetCaption() override;

private:
    QString fCommand;
};
