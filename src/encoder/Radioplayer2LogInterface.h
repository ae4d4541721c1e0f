#pragma once

// TRadioplayer2LogInterface ("Radioplayer2", "Radioplayer V2"): the now-playing fields as
// the query of an empty POST to "URL" (in place of any query written there), with "User"
// and "Password" as the request's credentials; the station as rpuid from "StationUID" when
// set, else as rpid from "StationID"; each value form-encoded (UTF-8, a blank as "+").
// A "URL" without a scheme or host raises before anything is sent. The answer is not
// looked at.

#include "encoder/BaseRadioplayerLogInterface.h"
#include "encoder/LogOutputIntf.h"

class TRadioplayer2LogInterface : public TBaseRadioplayerLogInterface,
                                  public virtual IRadioplayer2LogInterface {
public:
    static const TClassInfo& ClassInfo();

    using TBaseRadioplayerLogInterface::TBaseRadioplayerLogInterface;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // The request's address for the event, with the credentials.
    QString BuildURL(const TInternalLoggingEvent& iEvent);

protected:
    ~TRadioplayer2LogInterface() override = default;

    void DoLog(const TInternalLoggingEvent& iEvent) override;

private:
    QString fURL;
    QString fStationUID;
};
