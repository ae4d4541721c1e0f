#pragma once

// TTuneInLogInterface ("TuneIn", "TuneIn AIR API"): the played item's title, artist and
// "Album" attribute with the station's "PartnerID", "PartnerKey" and "StationID" as one
// GET of "<URL>/Playing.ashx?partnerId=...&partnerKey=...&id=...&title=...&artist=...
// &album=...", "&commercial=true" added for every item that is not music; each value as
// UTF-8 with every byte outside the unreserved set percent-encoded. "URL" is the API's
// address, https by default, so the partner key never travels in the clear unless the
// station writes http. The partner key never reaches the log. The answer is not looked at.

#include "encoder/BaseLogInterface.h"
#include "encoder/LogOutputIntf.h"
#include "encoder/LogServiceCalls.h"

class TTuneInLogInterface : public TBaseLogInterface, public virtual ITuneInLogInterface {
public:
    static inline const QString kDefaultURL = QStringLiteral("https://air.radiotime.com");

    static const TClassInfo& ClassInfo();

    explicit TTuneInLogInterface(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // The request's address for the event.
    QString BuildURL(const TInternalLoggingEvent& iEvent);

protected:
    ~TTuneInLogInterface() override = default;

    void DoLog(const TInternalLoggingEvent& iEvent) override;

private:
    QString fURL;
    QString fPartnerID;
    QString fPartnerKey;
    QString fStationID;
    TLogServiceCalls fCalls;
};
