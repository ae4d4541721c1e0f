/*
 * Describes the database tree as a browser page and refreshes the part of it around the focused
 * row. Both constructors leave the set-up to the base form and pass it the class record, which is
 * built once, on the first call of Class().
 */
#include "gui/browsers/DatabaseBrowserForm.h"

#include "gui/browsers/DatabaseTreeView.h"

const TBrowserFormClass& TDatabaseBrowserForm::Class()
{
    static const TBrowserFormClass sClass = [] {
        TBrowserFormClass c;
        c.ID = QStringLiteral("DatabaseBrowser");
        c.Description = QStringLiteral("Database");
        c.Image = biDatabase;
        c.CreateDefault = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TDatabaseBrowserForm(iOwner, QString(), iInstance);
        };
        c.CreateFromXML
            = [](QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance) {
                  return new TDatabaseBrowserForm(iOwner, iXML, iInstance);
              };
        return c;
    }();
    return sClass;
}

TDatabaseBrowserForm::TDatabaseBrowserForm(
    QWidget* iOwner, const QString& iCustomCaption, const Ref<IInstanceData>& iInstance)
    : TBaseDatabaseBrowserForm(iOwner, iCustomCaption, iInstance, &Class())
{
}

TDatabaseBrowserForm::TDatabaseBrowserForm(
    QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance)
    : TBaseDatabaseBrowserForm(iOwner, iXML, iInstance, &Class())
{
}

void TDatabaseBrowserForm::Reload()
{
    TDatabaseTreeView* view = TreeView();
    const QModelIndex parent = view->currentIndex().parent();
    // A top-level row has an invalid parent, and so has the invalid index of a tree without a
    // focused row.
    if (!parent.isValid())
        return;
    // Collapsing comes first because expand() does nothing on a row that is already open.
    view->collapse(parent);
    view->expand(parent);
}
