/*
 * Rebuilds one template object from three related tables. The header row is read first, then the
 * entries in position order, and for each entry a further query fetches its attributes by template
 * and position. The whole filling happens between BeginUpdate and EndUpdate on the new object.
 */
#include "db/OldTemplateReader.h"

#include "scheduler/model/DBTemplate.h"
#include "scheduler/model/RandomDBTemplateItem.h"

#include "core/EnumRoutines.h"
#include "core/QuorvaneTypes.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

Ref<IDBTemplate> ReadTemplateFromOldTables(
    const Ref<IInstanceData>& iInstance, const SQLConnectionPtr& iConnection, int iIdx)
{
    SQLStatementPtr header = iConnection->PrepareStatement(
        QStringLiteral("SELECT name, description FROM templates WHERE idx=:idx"));
    header->SetIntByName(QStringLiteral("idx"), iIdx);
    SQLResultSetPtr row = header->ExecuteQueryPrepared();
    // Checked before the template object is made, so an unknown idx leaves nothing to undo.
    if (!row->First())
        throw EMessage(_("Invalid ID: %1").arg(iIdx));
    Ref<IDBTemplate> result(static_cast<IDBTemplate*>(NewObject<TDBTemplate>(iInstance)));
    result->BeginUpdate();
    try {
        result->SetName(row->GetString(1));
        result->SetDescription(row->GetString(2));
        SQLStatementPtr items = iConnection->PrepareStatement(
            QStringLiteral("SELECT folder, itemtype, pos FROM templateitems WHERE "
                           "template=:template ORDER BY pos"));
        items->SetIntByName(QStringLiteral("template"), iIdx);
        // Prepared once and run again for each entry with a new position; an entry at pos 3 gets
        // just the attribute rows with pos 3.
        SQLStatementPtr attributes = iConnection->PrepareStatement(
            QStringLiteral("SELECT name, value FROM templateitem_attributes WHERE "
                           "template=:template AND pos=:pos ORDER BY name"));
        SQLResultSetPtr entries = items->ExecuteQueryPrepared();
        for (bool more = entries->First(); more; more = entries->Next()) {
            Ref<IRandomDBTemplateItem> item(
                static_cast<IRandomDBTemplateItem*>(NewObject<TRandomDBTemplateItem>(iInstance)));
            item->SetFolder(entries->GetString(1));
            // A type name that is not recognised becomes pitUnknown, so the entry keeps its place
            // instead of ending the read.
            item->SetItemType(TEnum<TPlaylistItemType>::FromKey(entries->GetString(2), pitUnknown));
            attributes->SetIntByName(QStringLiteral("template"), iIdx);
            attributes->SetIntByName(QStringLiteral("pos"), entries->GetInt(3));
            SQLResultSetPtr pairs = attributes->ExecuteQueryPrepared();
            for (bool pair = pairs->First(); pair; pair = pairs->Next())
                item->GetAttributes()->SetValue(pairs->GetString(1), pairs->GetString(2));
            result->Add(item);
        }
    } catch (...) {
        // Balances BeginUpdate on the error path too, before the exception goes on to the caller.
        result->EndUpdate();
        throw;
    }
    result->EndUpdate();
    return result;
}
