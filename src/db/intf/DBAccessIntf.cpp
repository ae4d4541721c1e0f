#include "db/intf/DBAccessIntf.h"

#include "core/ConfigStringList.h"
#include "core/PersistentStorageIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include <QStringList>

Ref<IConfigValues> ConfigValuesOfAnswer(const Ref<IPersistentStorage>& iAnswer)
{
    Ref<TConfigStringList> config = TConfigStringList::Create();
    if (iAnswer && iAnswer->GetType() == ptObject) {
        Ref<IPersistentObject> object = iAnswer->AsObject();
        QStringList names;
        object->GetNames(names);
        for (const QString& name : names) {
            Ref<IPersistentStorage> value = object->GetValue(name);
            if (value && value->GetType() == ptString)
                config->WriteString(name, value->AsString()->GetValue());
        }
    }
    return Ref<IConfigValues>(config.get());
}

QString DescribeItemID(const Ref<IDBAccess>& iAccess, const QString& iItemID)
{
    if (iItemID.isEmpty())
        return {};
    QString title = QStringLiteral("?");
    try {
        title = iAccess->CreatePlaylistItem(iItemID, false)->GetTitle();
    } catch (...) {
    }
    return QStringLiteral("%1: %2").arg(iItemID, title);
}
