#pragma once

// The action that sends one e-mail through the instance's mail routine (identifier
// "SendEmail"). With aoUseVariables the subject and the body are expanded as text
// templates at the instance time (the action's offsets do not apply); the recipient is
// never expanded, and an empty one means the configured default recipient.

#include "app/actions/BaseAction.h"

class TSendEmailAction : public TBaseAction, public ISendEmailAction {
public:
    static const TClassInfo& ClassInfo();

    using TBaseAction::TBaseAction;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    ~TSendEmailAction() override = default;

    void DoExecute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override;

private:
    QString fRecipient;
    QString fSubject;
    QString fBody;
};
