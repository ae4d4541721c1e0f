#pragma once

// TBaseVTBrowserForm: a browser whose content is a list view. It keeps the view's column
// widths, order and sort state in its XML element (ColumnWidths, ColumnOrder, SortColumn,
// SortDirection; the sort attributes only while the header shows a sort indicator) and
// moves and selects in the view on the cursor commands. Main thread only.

#include "gui/browsers/BaseBrowserForm.h"

class QTreeView;

class TBaseVTBrowserForm : public TBaseBrowserForm {
    Q_OBJECT
public:
    TBaseVTBrowserForm(QWidget* iOwner, const QString& iCustomCaption,
        const Ref<IInstanceData>& iInstance, const TBrowserFormClass* iClass);
    // Keeps the element's column attributes for RestoreHeaderFromXML.
    TBaseVTBrowserForm(QWidget* iOwner, const Ref<ISXMLNode>& iXML,
        const Ref<IInstanceData>& iInstance, const TBrowserFormClass* iClass);

    QTreeView* View() const { return fVirtualTree; }
    // Focus: focuses the view; the four cursor commands focus it and press the arrow key;
    // ToggleSelect inverts the selection of the current row.
    void ExecuteBrowserCommand(TBrowserCommand iCommand) override;
    Ref<ISXMLNode> SaveAsXML(const Ref<ISXMLDocument>& iDocument) override;

protected:
    // Set by the concrete browser once it has made its view.
    void SetView(QTreeView* iView) { fVirtualTree = iView; }
    // A multi-select list of rows filling the form, whose activated rows hand the
    // selection over; it becomes the view.
    QTreeView* NewListView(const QString& iName);
    // Applies the kept column state to the view's header; nothing without ColumnWidths.
    // Entries that are not numbers or name no column are skipped; a restore never fails.
    void RestoreHeaderFromXML();

private:
    QTreeView* fVirtualTree = nullptr;
    QString fXMLColumnWidths;
    QString fXMLColumnOrder;
    QString fXMLSortColumn;
    QString fXMLSortDirection;
};
