#pragma once

// TBaseStreamingLogInterface: the base of the outputs that set the song title of a stream
// on a streaming server through its administration interface, apart from the encoder's
// own connections. "URL" is the server's address (scheme, host, port; http or https as
// written), "Password" its administration password, "LogFormat" the title template; each
// event sends FormatText(LogFormat) through UpdateTitle, one HTTP GET on a background
// task whose failure is logged without the password, once per outage. The caption is "<description>
// - <URL>".
//
// Threads: as the log output base; the request runs on a task of its own.

#include "encoder/BaseLogInterface.h"
#include "encoder/LogOutputIntf.h"
#include "encoder/LogServiceCalls.h"

class QUrl;

class TBaseStreamingLogInterface : public TBaseLogInterface,
                                   public virtual IBaseStreamingLogInterface {
public:
    static const TClassInfo& ClassInfo();

    using TBaseLogInterface::TBaseLogInterface;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;
    QString GetCaption() override;

protected:
    ~TBaseStreamingLogInterface() override = default;

    void DoLog(const TInternalLoggingEvent& iEvent) override;
    virtual void UpdateTitle(const QString& iTitle) = 0;

    // The configured URL; "Protocol field is empty" or "Host field is empty" when it has
    // no scheme or no host.
    QUrl ServerURL();
    // Hands the request to a background task; the answer is not looked at.
    void Send(const QString& iURL);

    QString fURL;
    QString fPassword;
    QString fLogFormat;
    TLogServiceCalls fCalls;
};
