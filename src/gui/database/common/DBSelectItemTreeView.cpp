/*
 * Sets up a two-column result list whose reloads find rows again by "DatabaseID".
 */
#include "gui/database/common/DBSelectItemTreeView.h"

#include "core/Translate.h"

#include <QHeaderView>

TDBSelectItemTreeView::TDBSelectItemTreeView(QWidget* iOwner, const QString& iStation,
    const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
    : TDBQueryTreeView(iOwner, iStation, iDBAccess, iInstance)
{
    SetIDField(QStringLiteral("DatabaseID"));
    AddColumn(_("ID"), QStringLiteral("DatabaseID"));
    AddColumn(_("Title"), QStringLiteral("Title"));
    header()->setStretchLastSection(true);
    // Follows AddColumn because section 0 must exist before it can be resized; the title takes the
    // remaining width.
    header()->resizeSection(0, 50);
}
