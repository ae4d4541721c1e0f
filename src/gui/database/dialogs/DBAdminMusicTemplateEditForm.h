#pragma once

// TDBAdminMusicTemplateEditForm: "Edit Music Template", the modal dialog of one music
// template: name and description on "General" (shown first for a new template); on "Block
// Definition" the 16 music blocks, one tab each, with the shown block's source, mode and
// entries, "Configure..." for the import settings of outside schedulers (all blocks share
// them; not for a block of the internal scheduler) and the library's folders, which a
// double click or a drag adds as entries; on "Transitions" the template's transition
// rules. Blocks and import settings are edited as working copies (TDBMusicTemplateEditModel)
// that OK writes into the template and Cancel drops; the rules are edited in the template's
// own list, which the caller drops with the template after Cancel. Main thread only.

#include "gui/database/common/BaseDBAccessForm.h"

#include "gui/widgets/LinkTo.h"

#include <memory>

class IDBMusicTemplate;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTreeWidgetItem;
class TDBFolderDragTree;
class TDBFolderTreeNode;
class TDBMusicTemplateEditModel;
class TEditDBMusicBlockConfigForm;
class TEditDBTransitionRuleListForm;

class TDBAdminMusicTemplateEditForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    TDBAdminMusicTemplateEditForm(QWidget* iOwner, bool iIsNew,
        const Ref<IDBMusicTemplate>& iTemplate, const Ref<IDBAccess>& iDatabase,
        const Ref<IInstanceData>& iInstance);
    ~TDBAdminMusicTemplateEditForm() override;

    TDBMusicTemplateEditModel& Model() { return *fModel; }
    TEditDBMusicBlockConfigForm* BlockPage() const { return fMusicBlockConfigForm; }
    TEditDBTransitionRuleListForm* TransitionPage() const { return fTransitionsConfigForm; }

    QTabWidget* pcPages;
    QLineEdit* edName;
    QPlainTextEdit* memDescription;
    QTabBar* tcBlock;
    QComboBox* cbBlockSource;
    QComboBox* cbFolderMode;
    QPushButton* btnConfigureImportSettings;
    TDBFolderDragTree* vstFolders;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void ShowBlock();
    void ConfigureImportSettings();
    void FolderDoubleClicked(QTreeWidgetItem* iItem);

    Ref<IDBMusicTemplate> fTemplate;
    bool fIsNew;
    std::unique_ptr<TDBFolderTreeNode> fFolders;
    std::unique_ptr<TDBMusicTemplateEditModel> fModel;
    TEditDBMusicBlockConfigForm* fMusicBlockConfigForm = nullptr;
    TEditDBTransitionRuleListForm* fTransitionsConfigForm = nullptr;
    QList<TLinkTo> fLinks;
    bool fShowing = false;
};
