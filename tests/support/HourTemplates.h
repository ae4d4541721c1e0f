#pragma once

// Hour templates stored and assigned through the database's requests, as the template
// management sends them: a template (of one specific item, or as built by the caller) and
// its weekly assignment to chosen hours of every weekday of a station's sub-playlist 0.

#include "scheduler/model/DBTemplate.h"
#include "scheduler/model/DBTemplateIntf.h"
#include "scheduler/model/TemplateItemClasses.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "db/intf/DBAccessIntf.h"

#include <QStringList>

#include <vector>

namespace testsupport {

// Stores the template for the station (the access's own when empty); its ID.
inline QString PostHourTemplate(
    const Ref<IDBAccess>& iAccess, const Ref<IDBTemplate>& iTemplate, const QString& iStation = {})
{
    const QString path = QStringLiteral("/templates/hour/items");
    const QString method = QStringLiteral("POST");
    const Ref<IPersistentStorage> answer = iStation.isEmpty()
        ? iAccess->ProcessRequest(method, path, {}, iTemplate->Save(0), nullptr)
        : iAccess->ProcessRequestForStation(
            method, path, iStation, {}, iTemplate->Save(0), nullptr);
    return answer->AsObject()->FindString(QStringLiteral("ID"), QString());
}

// An hour template of one specific position per library item of iItems, in order (the
// template item classes registered), for the station (the access's own when empty); its ID.
inline QString PostSpecificHourTemplate(const Ref<IDBAccess>& iAccess,
    const Ref<IInstanceData>& iInstance, const QString& iName, const QStringList& iItems,
    const QString& iStation = {})
{
    Ref<IDBTemplate> hour(static_cast<IDBTemplate*>(NewObject<TDBTemplate>(iInstance)));
    hour->SetName(iName);
    for (const QString& id : iItems)
        for (const Ref<IFactoryClass>& c :
            iInstance->GetFactory()->GetClasses(IDBTemplateItem::IID))
            if (c->SupportsClassID(QStringLiteral("Specific"))) {
                const auto item = Supports<ISpecificDBTemplateItem>(c->CreateInstance(iInstance));
                item->SetItem(id);
                hour->Add(item);
            }
    return PostHourTemplate(iAccess, hour, iStation);
}

// The one library item iItem.
inline QString PostSpecificHourTemplate(const Ref<IDBAccess>& iAccess,
    const Ref<IInstanceData>& iInstance, const QString& iName, const QString& iItem)
{
    return PostSpecificHourTemplate(iAccess, iInstance, iName, QStringList { iItem });
}

// The template for those hours of every weekday of the station's sub-playlist 0.
inline void PutHourAssignment(const Ref<IDBAccess>& iAccess, const QString& iTemplate,
    const std::vector<int>& iHours, const QString& iStation)
{
    QStringList records;
    for (int day = 1; day <= 7; ++day)
        for (const int h : iHours)
            records << QStringLiteral(
                "{\"Condition\":\"Default\",\"Day\":%1,\"Hour\":%2,\"Template\":\"%3\"}")
                           .arg(day)
                           .arg(h)
                           .arg(iTemplate);
    iAccess->ProcessRequestForStation(QStringLiteral("PUT"),
        QStringLiteral("/templates/hour/assignment/0"), iStation, nullptr,
        JSONToPersistentStorage(QStringLiteral("[%1]").arg(records.join(u','))), nullptr);
}

inline std::vector<int> AllHours()
{
    std::vector<int> hours;
    for (int h = 0; h < 24; ++h)
        hours.push_back(h);
    return hours;
}

} // namespace testsupport
