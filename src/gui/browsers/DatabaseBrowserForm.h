#pragma once

// TDatabaseBrowserForm (class ID DatabaseBrowser, "Database"): the database tree as a
// browser page. Refresh collapses the parent of the focused row and expands it again,
// which fills it anew from its database; nothing for a database row or without a focused
// row. Main thread only.

#include "gui/browsers/BaseDatabaseBrowserForm.h"

class TDatabaseBrowserForm : public TBaseDatabaseBrowserForm {
    Q_OBJECT
public:
    static const TBrowserFormClass& Class();

    TDatabaseBrowserForm(
        QWidget* iOwner, const QString& iCustomCaption, const Ref<IInstanceData>& iInstance);
    TDatabaseBrowserForm(
        QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance);

    void Reload() override;
};
