#include "db/intf/DBAttributeValues.h"

#include "db/intf/DBAccessIntf.h"

#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

QStringList GetDBAttributeValues(const Ref<IDBAccess>& iDBAccess, const QString& iName)
{
    QStringList values;
    if (!iDBAccess || iName.isEmpty())
        return values;
    Ref<IStrings> parameters = CreateStrings();
    parameters->Add(QStringLiteral("attributevalues"));
    parameters->AddValue(QStringLiteral("name"), iName);
    const Ref<IPersistentStorage> answer
        = iDBAccess->ProcessRequestForStation(QStringLiteral("GET"), QStringLiteral("/items"),
            iDBAccess->GetDefaultStation(), parameters, nullptr, nullptr);
    if (!answer || answer->GetType() != ptArray)
        return values;
    const Ref<IPersistentArray> list = answer->AsArray();
    for (int i = 0; i < list->GetCount(); ++i)
        if (const Ref<IPersistentStorage> value = list->GetItem(i);
            value && value->GetType() == ptString)
            values.append(value->AsString()->GetValue());
    return values;
}
