#pragma once

// What the headless run modes share: lines to standard output, flushed at once so that a
// supervisor or a log collector sees them as they come, and complaints to standard error;
// the databases a service may run on; the name of a service's one-per-root-folder lock.
// Any thread, except ServiceDatabases (main thread).

#include "app/DatabaseListIntf.h"

#include "core/InstanceDataIntf.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

void SayLine(const QString& iLine);
void ComplainLine(const QString& iLine);

// The databases of the instance's list of class T (that also pass iAccept), in list order;
// with a first parameter only those whose caption, database ID or unique ID it names.
template <class T, class TAccept>
QList<Ref<T>> ServiceDatabases(
    const Ref<IInstanceData>& iInstance, const QStringList& iParameters, TAccept iAccept)
{
    QList<Ref<T>> found;
    const Ref<IDatabaseList> list = iInstance->GetDatabases();
    if (!list)
        return found;
    const QString wanted = iParameters.value(0);
    for (std::int32_t i = 0; i < list->GetCount(); ++i) {
        const Ref<IDatabase> database = list->GetItem(i);
        auto* connection = dynamic_cast<T*>(database.get());
        if (!connection || !iAccept(*connection))
            continue;
        if (wanted.isEmpty() || wanted == connection->GetCaption()
            || wanted == connection->GetDatabaseID() || wanted == connection->GetUniqueID())
            found.append(Ref<T>(connection));
    }
    return found;
}

// iPrefix, a blank and the MD5 (lower-case hex) of the UTF-8 bytes of the root folder in
// upper case (by the user's locale) without one trailing "/" or "\", followed by iSuffix.
QString ServiceLockName(const QString& iPrefix, const QString& iRootFolder, const QString& iSuffix);
