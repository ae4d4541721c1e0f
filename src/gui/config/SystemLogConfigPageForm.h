#pragma once

// TSystemLogConfigPageForm: the page "Miscellaneous\System Log", also offered while the
// program runs: the daily archive of the system log (on or off, its folder with the
// default one as a grey hint, the categories it keeps) and, on a second tab, the list of
// further destinations with their own dialogs, on a TSystemLogConfigPresenter. Main
// thread only.

#include "gui/config/SettingsPageControls.h"

#include "gui/framework/BaseConfigPageForm.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QListWidget;
class TConfigObjectListConfigPageForm;
class TSystemLogConfigPresenter;

class TSystemLogConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TSystemLogConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TSystemLogConfigPageForm() override;

    void ApplySettings() override;
    void SaveSettings() override;

    TSystemLogConfigPresenter& Presenter() { return *fPresenter; }
    TPathChooser ChooseLogFolder;

    QCheckBox* cbFileLogEnabled;
    QLineEdit* edFileLogFolder;
    QListWidget* clbFileLogCategories;
    TConfigObjectListConfigPageForm* fDestinations = nullptr;

private:
    void ReadControls();

    std::unique_ptr<TSystemLogConfigPresenter> fPresenter;
};
