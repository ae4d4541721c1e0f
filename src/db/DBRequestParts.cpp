/*
 * Small helpers that build request parameters and read text answers. DBAnswerText returns the
 * default for a null answer or one that is not a string, and never throws for a wrong type.
 */
#include "db/intf/DBRequestParts.h"

#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

Ref<IStrings> DBRequestParameters(std::initializer_list<QString> iLines)
{
    Ref<IStrings> r = CreateStrings();
    for (const QString& line : iLines)
        r->Add(line);
    return r;
}

QString DBRequestFlag(bool iValue)
{
    return iValue ? QStringLiteral("true") : QStringLiteral("false");
}

QString DBAnswerText(const Ref<IPersistentStorage>& iAnswer, const QString& iDefault)
{
    if (iAnswer && iAnswer->GetType() == ptString)
        return iAnswer->AsString()->GetValue();
    return iDefault;
}
