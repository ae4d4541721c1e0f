#include "encoder/BaseHTTPLogInterface.h"

#include "core/ClassAttributes.h"
#include "core/ConfigIntf.h"
#include "core/PersistentAttributes.h"
#include "core/StringsIntf.h"
#include "core/TextEncoding.h"
#include "core/UpdateScope.h"
#include "platform/net/NetRoutines.h"

#include <QUrl>

namespace {

const QString kParamKey = QStringLiteral("Param");
const QString kValueKey = QStringLiteral("Value");

// "on" adds the option, "off" removes it; anything else leaves the scope as it is.
void ReadLegacyScope(const Ref<IConfigValues>& iConfig, const QString& iKey,
    TLoggingScopeOption iOption, TLoggingScopeOptions& ioScope)
{
    const QString value = iConfig->ReadString(iKey, QString()).trimmed().toLower();
    if (value == QLatin1String("on"))
        ioScope.Include(iOption);
    else if (value == QLatin1String("off"))
        ioScope.Exclude(iOption);
}

} // namespace

const TClassInfo& TBaseHTTPLogInterface::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseHTTPLogInterface, TBaseLogInterface>(
        "TBaseHTTPLogInterface",
        Attributes(PersistentFields(
            Field(&TBaseHTTPLogInterface::fBaseURL, PersistentStringAttribute("BaseURL", "")),
            Field(&TBaseHTTPLogInterface::fUser, PersistentStringAttribute("User", "")),
            Field(&TBaseHTTPLogInterface::fPassword, PersistentPasswordAttribute("Password", "")),
            Field(&TBaseHTTPLogInterface::fUTF8Encoding,
                PersistentOnOffAttribute("UTF8Encoding", true)))));
    return sInfo;
}

TBaseHTTPLogInterface::TBaseHTTPLogInterface(const Ref<IInstanceData>& iInstance)
    : TBaseLogInterface(iInstance)
    , fParameters(CreateStrings())
{
}

HRESULT TBaseHTTPLogInterface::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBaseHTTPLogInterface>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseLogInterface::QueryInterface(iIID, oObject);
}

QString TBaseHTTPLogInterface::GetCaption()
{
    TReadScope read(this);
    // Shown in lists and in the log: without what the address may carry of secrets.
    return QStringLiteral("%1 - %2").arg(GetObjectClassDescription(), StripURLSecrets(fBaseURL));
}

QString TBaseHTTPLogInterface::GetBaseURL()
{
    return ReadField(fBaseURL);
}

void TBaseHTTPLogInterface::SetBaseURL(const QString& iValue)
{
    UpdateFieldDefault(fBaseURL, iValue);
}

QString TBaseHTTPLogInterface::GetUser()
{
    return ReadField(fUser);
}

void TBaseHTTPLogInterface::SetUser(const QString& iValue)
{
    UpdateFieldDefault(fUser, iValue);
}

QString TBaseHTTPLogInterface::GetPassword()
{
    return ReadField(fPassword);
}

void TBaseHTTPLogInterface::SetPassword(const QString& iValue)
{
    UpdateFieldDefault(fPassword, iValue);
}

Ref<IStrings> TBaseHTTPLogInterface::GetParameters()
{
    TReadScope read(this);
    return fParameters->Clone();
}

void TBaseHTTPLogInterface::SetParameters(const Ref<IStrings>& iValue)
{
    TUpdateScope update(this);
    fParameters->Clear();
    if (iValue)
        fParameters->AddStrings(iValue);
    fChanged |= fDefaultChangedDetails;
    update.End();
}

bool TBaseHTTPLogInterface::GetUTF8Encoding()
{
    return ReadField(fUTF8Encoding);
}

void TBaseHTTPLogInterface::SetUTF8Encoding(bool iValue)
{
    UpdateFieldDefault(fUTF8Encoding, iValue);
}

Ref<IConfigValues> TBaseHTTPLogInterface::DoGetConfig()
{
    Ref<IConfigValues> config = TBaseLogInterface::DoGetConfig();
    config->WriteNameValueList(kParamKey, kValueKey, fParameters);
    return config;
}

void TBaseHTTPLogInterface::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    TBaseLogInterface::DoSetConfig(iConfig);
    fParameters->Clear();
    if (Ref<IStrings> read = iConfig->ReadNameValueList(kParamKey, kValueKey))
        fParameters->AddStrings(read);
    ReadLegacyScope(iConfig, QStringLiteral("OnStart"), lsoOnStart, fScope);
    ReadLegacyScope(iConfig, QStringLiteral("OnStop"), lsoOnStop, fScope);
}

QUrl TBaseHTTPLogInterface::RequestURL()
{
    return TLogServiceCalls::ServiceURL(fBaseURL);
}

QString TBaseHTTPLogInterface::WithLogin(const QUrl& iURL)
{
    return TLogServiceCalls::WithLogin(iURL, fUser, fPassword);
}

QByteArray TBaseHTTPLogInterface::Encoded(const QString& iText)
{
    return fUTF8Encoding ? iText.toUtf8() : StringToAnsi(iText);
}
