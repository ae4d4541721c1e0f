#pragma once

// The action that sends bytes to a serial port of the instance's port manager (identifier
// "ComPortSend"). "Data" is sent as its 8-bit text; with a leading "$" the rest is read as
// hexadecimal byte pairs (a last single digit is dropped), and "$$" sends the text after
// the first "$" as it stands.

#include "app/actions/BaseAction.h"

#include <QByteArray>

class TComPortAction : public TBaseAction, public IComPortAction {
public:
    static const TClassInfo& ClassInfo();

    using TBaseAction::TBaseAction;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // The bytes a "Data" text stands for; false for nothing to send (an empty text).
    // Raises for a pair that is not hexadecimal.
    static bool DecodeData(const QString& iData, QByteArray& oBytes);

protected:
    ~TComPortAction() override = default;

    void DoExecute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override;
    QString DoGetCaption() override;

private:
    QString fData;
    QString fPort;
};
