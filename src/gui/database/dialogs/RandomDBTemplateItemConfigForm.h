#pragma once

// TRandomDBTemplateItemConfigForm: the dialog of the hour template's random positions
// ("Random item from folder", "Fill with random items"): the base pages; on "General" the
// group "Folder" (the folder picked from, "..." choosing another, "Include subfolders");
// the page "Filters" with the item type the picks must have ("(any)" for none) and the
// attribute filter, a row per standard attribute of the instance and its databases plus
// every attribute the position's filter names, whose "Filter" cell (one click opens it)
// offers the attribute's values in the library; an empty value removes the condition. The
// dialog opens on "Filters" when the grid's Filter column was double-clicked. Main thread
// only.

#include "gui/database/dialogs/BaseDBTemplateItemConfigForm.h"

class IStrings;
class QPushButton;
class QTableWidget;

class TRandomDBTemplateItemConfigForm : public TBaseDBTemplateItemConfigForm {
    Q_OBJECT
public:
    // Supports IBaseRandomDBTemplateItem.
    static const TConfigFormClass& Class();

    // The grid column whose double click opens the dialog on "Filters".
    static constexpr int kFilterColumn = 5;

    TRandomDBTemplateItemConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);
    ~TRandomDBTemplateItemConfigForm() override;

    QLineEdit* edFolder;
    QPushButton* btnFolderSelect;
    QCheckBox* cbRecursive;
    QWidget* tsFilters;
    QComboBox* cbItemType;
    QTableWidget* vstAttributes;

    // The attribute's values in the library of the edited station (empty when they
    // cannot be read).
    QStringList AttributeValues(const QString& iName);

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;

private:
    void ShowAttributes();
    void SelectFolder();

    QString fFolder;
    QStringList fAttributeNames;
    Ref<IStrings> fAttributeValues;
    bool fShowing = false;
};
