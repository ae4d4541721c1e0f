#pragma once

// TBaseDatabaseBrowserForm: a browser page whose view is the database tree
// (TDatabaseTreeView). Enter on a selection and a double click on an item row hand the
// selection over; a line under the tree says which databases are being connected to and
// what went wrong in the last fill, until a fill succeeds again. Main thread only.

#include "gui/browsers/BaseVTBrowserForm.h"

class QLabel;
class TDatabaseTreeView;

class TBaseDatabaseBrowserForm : public TBaseVTBrowserForm {
    Q_OBJECT
public:
    TBaseDatabaseBrowserForm(QWidget* iOwner, const QString& iCustomCaption,
        const Ref<IInstanceData>& iInstance, const TBrowserFormClass* iClass);
    TBaseDatabaseBrowserForm(QWidget* iOwner, const Ref<ISXMLNode>& iXML,
        const Ref<IInstanceData>& iInstance, const TBrowserFormClass* iClass);

    TDatabaseTreeView* TreeView() const { return fTreeView; }
    QLabel* StatusLabel() const { return fStatus; }
    Ref<IPlaylist> GetSelection() override;

private:
    void Build();
    void UpdateStatus();

    TDatabaseTreeView* fTreeView = nullptr;
    QLabel* fStatus = nullptr;
    QString fFillError;
};
