#pragma once

// TRadioplayerLogInterface ("Radioplayer", "Radioplayer V1"): the now-playing fields (rpId
// from "StationID") as a form POST to "https://<Host>/ingestor/metadata/v1/np/" with "User"
// and "Password" as the request's credentials. "Host" is the ingest server's host name;
// an address with its own scheme ("http://host:port") is taken as written. An empty "Host"
// raises "Host field is empty" before anything is sent. The answer is not looked at.

#include "encoder/BaseRadioplayerLogInterface.h"
#include "encoder/LogOutputIntf.h"

class TRadioplayerLogInterface : public TBaseRadioplayerLogInterface,
                                 public virtual IRadioplayerLogInterface {
public:
    static const TClassInfo& ClassInfo();

    using TBaseRadioplayerLogInterface::TBaseRadioplayerLogInterface;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // The request's address, with the credentials.
    QString BuildURL();

protected:
    ~TRadioplayerLogInterface() override = default;

    void DoLog(const TInternalLoggingEvent& iEvent) override;

private:
    QString fHost;
};
