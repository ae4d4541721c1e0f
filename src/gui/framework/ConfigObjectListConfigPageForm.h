#pragma once

// TConfigObjectListConfigPageForm: the list page of a configuration-object list, with
// Import and Export beside Add, Remove and Configure. The item classes are the factory
// classes of the list's item kind. Export writes the selected objects as an ini text, one
// section per object numbered from 0 under the list's section prefix ("[Database0]"), each
// headed by "Type=" and the class ID; the text is UTF-8 without a byte-order mark, with
// CR LF line ends, written to a temporary file and renamed into place. Import reads such
// a file (a byte-order mark decides its encoding; without one UTF-8, else the legacy code
// page) from section 0 upward and appends the objects to the page's list. Main thread
// only.

#include "gui/framework/BaseListConfigPageForm.h"

#include "app/ConfigObjectListIntf.h"

class TConfigObjectListConfigPageForm : public TBaseListConfigPageForm {
    Q_OBJECT
public:
    TConfigObjectListConfigPageForm(QWidget* iOwner, bool iRuntime,
        const Ref<IInstanceData>& iInstance, const TConfigPageClass* iClass,
        const Ref<IConfigObjectList>& iList = {});

    void SetList(const Ref<IBaseList>& iList) override;
    void UpdateActions() override;
    QAction* ImportAction() const { return acImport; }
    QAction* ExportAction() const { return acExport; }
    const Ref<IConfigObjectList>& ConfigList() const { return fConfigList; }

    // The whole list into the configuration: sections iSectionPrefix + 0 ... of iCategory
    // (WriteMultiSectionValues); nothing without a list or a configuration.
    void WriteListConfig(const QString& iCategory, const QString& iSectionPrefix);

    // The selection into iFileName; raises what the write raised.
    void ExportToFile(const QString& iFileName);
    // Appends the objects of iFileName; how many came.
    int ImportFromFile(const QString& iFileName);

protected:
    void FormCreate() override;
    virtual TBaseListTreeView* CreateTreeView();

    QAction* acImport;
    QAction* acExport;

private:
    void TakeItemClasses();

    Ref<IConfigObjectList> fConfigList;
};
