#pragma once

// TDBImporterFolderConfigForm: the dialog of one watched folder of the auto importer, page
// "General": the folder on disk (edit and "..." for the folder chooser), the database
// folder that receives the new items (shown by name, "?" for one the database no longer
// has, chosen among the database's folders), the import tasks, "Override import settings"
// with "Edit..." for the folder's own settings (enabled only while overriding), and the
// options. The edit context is a TEditDBImporterFoldersEditData. A new folder is added only
// when a directory is chosen for it first.
//
// Main thread only.

#include "gui/framework/BaseConfigForm.h"

#include <functional>

class IDBImportSettings;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class TDBImporterFolderConfigForm : public TBaseConfigForm {
    Q_OBJECT
public:
    using TChooser = std::function<QString(const QString& iStart)>;

    // Supports IDBImporterFolder; "Monitored Folder".
    static const TConfigFormClass& Class();
    // The directory chooser of "..." and of a new folder ("Select directory"); the
    // platform's chooser when none is set. Tests set their own.
    static void SetDirectoryChooser(TChooser iChooser);

    TDBImporterFolderConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);
    ~TDBImporterFolderConfigForm() override;

    // The chooser of the database folder: given the current ID, the chosen one (empty:
    // cancelled). A dialog of the database's folders unless a test sets its own.
    TChooser ChooseDBFolder;
    // Opens the form of the import settings; true on OK.
    std::function<bool(const Ref<IDBImportSettings>&)> EditImportSettings;

    QLineEdit* edFolder;
    QToolButton* btnFolder;
    QLineEdit* edDBFolder;
    QToolButton* btnDBFolder;
    QListWidget* clbImportTasks;
    QCheckBox* cbImportSettingsOverride;
    QPushButton* btnEditImportSettings;
    QListWidget* clbOptions;

    // The database folder the form holds now.
    const QString& DBFolder() const { return fDBFolder; }
    void SetDBFolder(const QString& iID);

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QString NameOfDBFolder(const QString& iID) const;

    QString fDBFolder;
    Ref<IDBImportSettings> fImportSettings;
};

class IFactory;

// The folder form for the class factory.
void RegisterDBImporterConfigClasses(IFactory& iFactory);
