#pragma once

// TBrowserConfigPageForm: the page "GUI\Browser": the browsers' options (GUI
// configuration, section "Browser"), the further file extensions the browsers list (main
// configuration, "Options" / "ExtraFileExtensions") and the quick folders (GUI
// configuration, section "HotDirs", "Item0", "Item1" ... read up to the first empty value,
// the section rewritten whole on saving). Main thread only.

#include "gui/config/SettingsPageControls.h"

#include "gui/framework/BaseConfigPageForm.h"

class QLineEdit;
class QListWidget;
class QPushButton;

class TBrowserConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TBrowserConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TBrowserConfigPageForm() override;

    void SaveSettings() override;
    void btnAddClick();
    void btnRemoveClick();

    TPathChooser ChooseFolder;
    QListWidget* clbBrowserOptions;
    QLineEdit* edExtraFileExtensions;
    QListWidget* lbHotDirs;
    QPushButton* btnAdd;
    QPushButton* btnRemove;
};
