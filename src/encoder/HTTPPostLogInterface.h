#pragma once

// THTTPPostLogInterface ("HTTPPOST", "HTTP POST"): the parameters as an HTML form
// ("application/x-www-form-urlencoded") posted to the base URL, its query kept as written;
// names and expanded values in UTF-8 or, with "UTF8Encoding" off, in the system's ANSI
// code page. The answer is not looked at.

#include "encoder/BaseHTTPLogInterface.h"

class THTTPPostLogInterface : public TBaseHTTPLogInterface {
public:
    static const TClassInfo& ClassInfo();

    using TBaseHTTPLogInterface::TBaseHTTPLogInterface;

    // The form body for the event.
    QByteArray BuildForm(const TInternalLoggingEvent& iEvent);

protected:
    ~THTTPPostLogInterface() override = default;

    void DoLog(const TInternalLoggingEvent& iEvent) override;
};
