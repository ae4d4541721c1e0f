#pragma once

// TDBTransitionRuleConfigForm: "Configure Transition", the dialog of one transition rule:
// after how many songs in a row it applies and how many must follow, the attribute
// conditions on the song before the gap (item 1) and the one after it (item 2), whose
// value lists offer the standard attribute's values when the list drops down, whether the
// artists must match, and the folder the transition is picked from. It is the form of
// every IDBTransitionRule and gets a TEditDBTransitionRuleListConfigData as its context.
// Main thread only.

#include "gui/framework/BaseConfigForm.h"

#include "gui/widgets/LinkTo.h"

#include <memory>

class IDBAccess;
class IStandardAttributeList;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDBFolderTreeNode;
class TDropDownComboBox;

class TDBTransitionRuleConfigForm : public TBaseConfigForm {
    Q_OBJECT
public:
    // Supports IDBTransitionRule.
    static const TConfigFormClass& Class();

    TDBTransitionRuleConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);
    ~TDBTransitionRuleConfigForm() override;

    // The folder the rule will pick from, as chosen so far.
    const QString& Folder() const { return fFolder; }
    // "..." : "Select Folder" on the kept folder.
    void SelectFolder();

    QSpinBox* udMusicItemCount;
    QSpinBox* udMinAheadCount;
    QCheckBox* cbMatchArtist;
    QComboBox* cbItem1AttributeName;
    TDropDownComboBox* cbItem1AttributeValue;
    QComboBox* cbItem2AttributeName;
    TDropDownComboBox* cbItem2AttributeValue;
    QLineEdit* edFolder;
    QPushButton* btnFolderSelect;
    QCheckBox* cbRecursive;

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;

private:
    void FillValues(TDropDownComboBox* ioValues, const QString& iName);

    Ref<IDBAccess> fDBAccess;
    std::unique_ptr<TDBFolderTreeNode> fFolderTree;
    Ref<IStandardAttributeList> fAttributes;
    QString fFolder;
    QList<TLinkTo> fLinks;
};
