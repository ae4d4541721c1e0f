/*
 * Sends a logged event as a form in the body of a POST request. DoLog takes the address with the
 * login, has BuildForm expand and encode the parameters, and passes both to fCalls.
 */
#include "encoder/HTTPPostLogInterface.h"

#include "core/ClassAttributes.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"

#include <QUrl>

const TClassInfo& THTTPPostLogInterface::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<THTTPPostLogInterface, TBaseHTTPLogInterface>("THTTPPostLogInterface",
            Attributes(ClassIDAttribute("HTTPPOST"), ClassDescriptionAttribute("HTTP POST")));
    return sInfo;
}

QByteArray THTTPPostLogInterface::BuildForm(const TInternalLoggingEvent& iEvent)
{
    QByteArray form;
    for (int i = 0; i < fParameters->GetCount(); ++i) {
        if (!form.isEmpty())
            form += '&';
        // Expansion comes first, then the character set, then percent-encoding, which works on the
        // resulting bytes. The separators are added last and stay unencoded: "title" with the
        // value "A&B" gives "title=A%26B".
        form += URLEncodeFormBytes(Encoded(fParameters->GetName(i))) + '='
            + URLEncodeFormBytes(Encoded(FormatText(fParameters->GetValueFromIndex(i), iEvent)));
    }
    return form;
}

void THTTPPostLogInterface::DoLog(const TInternalLoggingEvent& iEvent)
{
    const QString url = WithLogin(RequestURL());
    fCalls.PostRaw(
        fInstance, url, BuildForm(iEvent), QStringLiteral("application/x-www-form-urlencoded"));
}
