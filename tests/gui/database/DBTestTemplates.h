#pragma once

// Templates for the tests (and shots) that need a generated hour without the scheduler's
// picks: a template of a kind ("hour", "music", "transitions") stored for a station through
// the template route (hour templates of specific positions: support/HourTemplates.h), and a
// template assigned to the weekday and hour of one
// slot of sub-playlist 0, replacing the kind's assignment.

#include "support/HourTemplates.h"

#include "db/intf/DBAccessIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceObjectIntf.h"
#include "core/PersistentStorageIntf.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The stored template's ID.
inline QString PostTestTemplate(const Ref<IDBAccess>& iAccess, const QString& iStation,
    const char* iKind, const Ref<IPersistentStorage>& iTemplate)
{
    return iAccess
        ->ProcessRequestForStation(QStringLiteral("POST"),
            QStringLiteral("/templates/%1/items").arg(QLatin1String(iKind)), iStation, {},
            iTemplate, nullptr)
        ->AsObject()
        ->FindString(QStringLiteral("ID"), QString());
}

// A template with its name alone.
inline QString PostNamedTestTemplate(
    const Ref<IDBAccess>& iAccess, const QString& iStation, const char* iKind, const QString& iName)
{
    return PostTestTemplate(iAccess, iStation, iKind,
        JSONToPersistentStorage(QStringLiteral(R"({"Name":"%1"})").arg(iName)));
}

inline void AssignTestTemplateToSlot(const Ref<IDBAccess>& iAccess, const QString& iStation,
    const char* iKind, TDateTime iSlot, const QString& iID)
{
    const QDateTime at = DateTimeToQDateTime(iSlot);
    iAccess->ProcessRequestForStation(QStringLiteral("PUT"),
        QStringLiteral("/templates/%1/assignment/0").arg(QLatin1String(iKind)), iStation, {},
        JSONToPersistentStorage(
            QStringLiteral(R"([{"Condition":"Default","Day":%1,"Hour":%2,"Template":"%3"}])")
                .arg(at.date().dayOfWeek())
                .arg(at.time().hour())
                .arg(iID)),
        nullptr);
}
