#pragma once

// TDBFolderConfigForm: "Folder Properties", the dialog of one library folder's settings
// (gui/database/common/DBFolderConfigPresenter.h holds and stores them): on "General" the
// folder's opener and closer items and whether its own import settings apply ("Edit..."
// opens them, only while they do); on "Scheduler" whether its own separation settings apply,
// the separation page shown only while they do. OK stores and closes; a failing store keeps
// the dialog open with the error shown. The folder's settings are read while the dialog is
// made: a failing request raises from the constructor. Below the folder manager's level
// everything shows disabled. Opened modally (ShowModal) from the library browser. Main
// thread only.

#include "gui/database/common/BaseDBAccessForm.h"

#include <functional>
#include <memory>

class IDBImportSettings;
class QCheckBox;
class QPushButton;
class QTabWidget;
class QWidget;
class TDBFolderConfigPresenter;
class TEditDBSchedulerSettingsForm;
class TItemPickEdit;

class TDBFolderConfigForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    TDBFolderConfigForm(QWidget* iOwner, const QString& iFolder, const QString& iStation,
        const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance);
    ~TDBFolderConfigForm() override;

    const TDBFolderConfigPresenter& Presenter() const { return *fPresenter; }
    TEditDBSchedulerSettingsForm* SchedulerSettingsForm() const { return fSchedulerSettingsForm; }

    // Opens the configuration form of the folder's import settings (the program's form for
    // them, with this dialog's database access); true when they were saved.
    std::function<bool(const Ref<IDBImportSettings>&)> EditImportSettings;

    QTabWidget* pcMain;
    QWidget* tsGeneral;
    QWidget* tsScheduler;
    TItemPickEdit* edOpener;
    TItemPickEdit* edCloser;
    QCheckBox* cbImportSettingsOverride;
    QPushButton* btnEditStationImportSettings;
    QCheckBox* cbSchedulerSettings;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    // Centred on the screen the first time.
    void showEvent(QShowEvent* iEvent) override;

private:
    void btnOkClick();

    std::unique_ptr<TDBFolderConfigPresenter> fPresenter;
    TEditDBSchedulerSettingsForm* fSchedulerSettingsForm;
    bool fPlaced = false;
};
