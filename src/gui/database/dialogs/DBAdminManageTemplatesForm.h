#pragma once

// TDBAdminManageTemplatesForm: "Manage Templates", the hour, music and transition templates
// of one station and their weekly assignment. It renders TDBManageTemplatesModel: a tab per
// kind with its list of templates (New, Copy, Edit, Delete, each sent at once; Copy and
// Delete from the manager's level; the editors are those registered in
// DBTemplateEditors.h), and the grid of the week (columns from the database's first day,
// an hour a row) of the sub-playlist and condition chosen by the tabs, in which the
// selected cells take a template through the grid's menu, or are cleared, or one
// condition's grid is exchanged with an XML file. OK writes the changed assignments;
// Cancel writes none. Main thread only.

#include "gui/database/common/BaseDBAccessForm.h"

#include "db/intf/TemplateAssignment.h"

#include <functional>
#include <memory>

class IPersistentObject;
class ISkinManager;
class QColor;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QSplitter;
class QTabBar;
class QTableWidget;
class QToolButton;
class TDBManageTemplatesModel;

class TDBAdminManageTemplatesForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    // A failed request while loading reaches the caller.
    TDBAdminManageTemplatesForm(QWidget* iOwner, const QString& iStation,
        const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance);
    ~TDBAdminManageTemplatesForm() override;

    TDBManageTemplatesModel& Model() { return *fModel; }

    // The text colour of a template of colour pair iPair (TDBManageTemplatesModel's, -1:
    // none) in the skin's mode; iNone without a pair or a skin manager.
    static QColor TemplateColor(const Ref<ISkinManager>& iSkin, int iPair, const QColor& iNone);

    QTabBar* tcTemplateKind;
    QSplitter* splMain;
    QGroupBox* gbTemplates;
    QToolButton* tbTemplateNew;
    QToolButton* tbTemplateCopy;
    QToolButton* tbTemplateDelete;
    QToolButton* tbTemplateEdit;
    QListWidget* lbTemplates;
    QGroupBox* gbAssignment;
    QLabel* lblInstructions;
    QTabBar* tcSubPlaylist;
    QTableWidget* sgGrid;
    QTabBar* tsCondition;
    QMenu* mnuAssignment;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    void SkinChanged() override;
    void showEvent(QShowEvent* iEvent) override;

private:
    void BuildControls();
    void KindChanged();
    void UpdateButtons();
    void ShowGrid();
    void BuildAssignmentMenu();
    // The selected cells as columns 1 to 7 and hours; false when none is selected.
    bool SelectedRange(int& oLeft, int& oTop, int& oRight, int& oBottom) const;
    void AssignToSelection(const QString& iID);
    void SelectTemplateForSelection();
    void ImportGrid();
    void ExportGrid();
    QString SelectedTemplateID() const;
    // Runs a request of the model off the GUI thread; false after the error box.
    bool Request(const std::function<void()>& iWork);
    // New (no object), Copy and Edit: the kind's editor on the template; the edited object
    // on OK, null otherwise.
    Ref<IPersistentObject> EditTemplate(const Ref<IPersistentObject>& iObject, bool iNew);
    // The selected template as stored, with its ID; null (after the error box) when none is
    // selected or the request failed.
    Ref<IPersistentObject> FetchSelectedTemplate(QString& oID);
    // POSTs a template the editor made (none: nothing) and reloads the list.
    void PostNewTemplate(const Ref<IPersistentObject>& iTemplate);
    void NewTemplate();
    void CopyTemplate();
    void EditSelectedTemplate();
    void DeleteTemplate();
    void ReloadTemplates();
    void Accept();

    std::unique_ptr<TDBManageTemplatesModel> fModel;
    QString fStation;
    bool fShown = false;
    bool fFilling = false;
};
