#pragma once

// THTTPGetLogInterface ("HTTPGET", "HTTP GET"): the parameters in the query of a GET to
// the base URL, in place of any query written there; each value expanded and encoded as
// a form field (UTF-8, a blank as "+") or, with "UTF8Encoding" off, as ANSI bytes with
// every byte outside the unreserved set as "%XX". The answer is not looked at.

#include "encoder/BaseHTTPLogInterface.h"

class THTTPGetLogInterface : public TBaseHTTPLogInterface {
public:
    static const TClassInfo& ClassInfo();

    using TBaseHTTPLogInterface::TBaseHTTPLogInterface;

    // The request's address for the event, with the credentials.
    QString BuildURL(const TInternalLoggingEvent& iEvent);

protected:
    ~THTTPGetLogInterface() override = default;

    void DoLog(const TInternalLoggingEvent& iEvent) override;
};
