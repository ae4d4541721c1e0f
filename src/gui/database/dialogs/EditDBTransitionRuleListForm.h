#pragma once

// TEditDBTransitionRuleListForm: the page that edits a list of transition rules in place
// (a music template's or a transition template's): the rule list with "Add..." (a new
// rule of the registered rule class, kept only when its dialog is closed with OK),
// "Remove" and "Configure", which open "Configure Transition" with the page's edit
// context. Main thread only.

#include "gui/framework/BaseListConfigPageForm.h"

class IDBAccess;
class IStrings;
class TDBTransitionRuleListTreeView;

// What the rule dialog is handed: the database and the list view's folder lines.
struct TEditDBTransitionRuleListConfigData {
    Ref<IDBAccess> Database;
    Ref<IStrings> Folders;
};

class TEditDBTransitionRuleListForm : public TBaseListConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TEditDBTransitionRuleListForm(
        QWidget* iOwner, const Ref<IDBAccess>& iDatabase, const Ref<IInstanceData>& iInstance);
    ~TEditDBTransitionRuleListForm() override;

    TDBTransitionRuleListTreeView* RuleView() const { return fRuleView; }

protected:
    void FormCreate() override;

private:
    Ref<IDBAccess> fDBAccess;
    TDBTransitionRuleListTreeView* fRuleView = nullptr;
    TEditDBTransitionRuleListConfigData fEditData;
};
