#pragma once

// TControlPanelForm: the settings window of the running program. It shows in one modal
// dialog every configuration page that is marked as a runtime page, in a menu tree built
// from the pages' config paths (levels separated by "\"; a path that is a prefix of
// another makes its folder node show a page; equal paths give nodes of the same name side
// by side), and applies the changes to the running system at once:
//
// - Apply: ApplySettings of every page; the panel stays open.
// - OK: ApplySettings of every page, with auto-save (the global option
//   goControlPanelAutoSave) also SaveSettings of each right after, then the configuration
//   store is written; the panel closes.
// - Save Configuration (only without auto-save): after the user agrees, ApplySettings and
//   SaveSettings of every page, then the store is written; the panel stays open.
// - Cancel: after the user agrees, the panel closes; what Apply applied stays applied,
//   and nothing is saved.
//
// The panel opens at the first page that supports the interface it is given, or, with the
// reserved last-page identifier, at the page shown when it was last closed (preferences,
// section "ControlPanel", key "ActivePage"). Main thread only.

#include "gui/framework/BaseInstanceForm.h"

#include <vector>

class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TBaseConfigPageForm;
class TModalState;

class TControlPanelForm : public TBaseInstanceForm {
    Q_OBJECT
public:
    // The reserved identifier: open at the page shown last.
    static constexpr TGUID kLastPage = TGUID::FromString("{811215E8-8853-4434-A686-08AF62DA605E}");

    TControlPanelForm(
        QWidget* iOwner, const TGUID& iDefaultPage, const Ref<IInstanceData>& iInstance);
    // Remembers the page shown, then frees the pages.
    ~TControlPanelForm() override;

    TModalState* Modal() const { return fModal; }
    QTreeWidget* Menu() const { return tvMenu; }
    const std::vector<TBaseConfigPageForm*>& Pages() const { return fPages; }
    // The page of the active sheet; none when no sheet is active.
    TBaseConfigPageForm* ActivePage() const;

    void ApplyClick();
    void OkClick();
    void SaveConfigClick();
    void CancelClick();

protected:
    void showEvent(QShowEvent* iEvent) override;

private:
    void FormCreate();
    void MenuChanged(QTreeWidgetItem* iNode);
    void FlushConfiguration();

    QTreeWidget* tvMenu;
    QStackedWidget* pcConfig;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QPushButton* btnSaveConfig;
    QPushButton* btnApply;
    TModalState* fModal;

    std::vector<TBaseConfigPageForm*> fPages;
    TGUID fDefaultPage;
    bool fFirstShow = true;
    bool fAutoSave = false;
    // The sheet a node of the tree showed last; -1 before any.
    int fActiveSheet = -1;
};
