#pragma once

// TBaseHTTPLogInterface: the base of the outputs that report played items to a web
// service of the station's choice. "BaseURL" is the request's address (http or https as
// written), "User" and "Password" the credentials sent with it, the parameters
// ("Param0"/"Value0", "Param1"/"Value1" ... up to the first empty name) the request's
// fields in order, each value a text template, and "UTF8Encoding" (on) chooses UTF-8 over
// the system's ANSI code page for the values. The legacy keys "OnStart" and "OnStop"
// (on/off) are read into the scope and never written. The caption is "<description> -
// <BaseURL>".
//
// Every request runs on a background task (LogServiceCalls.h): a service that is down or
// slow holds up nothing, and its failures are logged once per outage without secrets.
//
// Threads: as the log output base.

#include "encoder/BaseLogInterface.h"
#include "encoder/LogOutputIntf.h"
#include "encoder/LogServiceCalls.h"

class TBaseHTTPLogInterface : public TBaseLogInterface, public virtual IBaseHTTPLogInterface {
public:
    static const TClassInfo& ClassInfo();

    explicit TBaseHTTPLogInterface(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;
    QString GetCaption() override;

    // IBaseHTTPLogInterface
    QString GetBaseURL() override;
    void SetBaseURL(const QString& iValue) override;
    QString GetUser() override;
    void SetUser(const QString& iValue) override;
    QString GetPassword() override;
    void SetPassword(const QString& iValue) override;
    Ref<IStrings> GetParameters() override;
    void SetParameters(const Ref<IStrings>& iValue) override;
    bool GetUTF8Encoding() override;
    void SetUTF8Encoding(bool iValue) override;

protected:
    ~TBaseHTTPLogInterface() override = default;

    Ref<IConfigValues> DoGetConfig() override;
    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;

    // The base URL with the credentials; raises when it has no scheme or host.
    QUrl RequestURL();
    QString WithLogin(const QUrl& iURL);
    // A text in the chosen encoding.
    QByteArray Encoded(const QString& iText);

    QString fBaseURL;
    QString fUser;
    QString fPassword;
    Ref<IStrings> fParameters;
    bool fUTF8Encoding = true;
    TLogServiceCalls fCalls;
};
