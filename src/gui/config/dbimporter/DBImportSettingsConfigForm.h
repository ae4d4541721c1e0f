#pragma once

// TDBImportSettingsConfigForm: "Import Settings", the form of the import settings of the
// whole database, a station or a library folder: the storage a file is copied into and
// its sub-folder ("..." browses below a storage reached as a local folder), whether and
// to which format files are transcoded ("Edit..." edits a copy of the format, taken over
// on OK), the item type new items get and what happens when the target file exists. The
// import tasks are kept as they are. The edit context is the database access (IDBAccess),
// whose storages are offered; a storage ID the database does not know shows, and saves,
// its first storage. A storage subfolder is a folder below the storage: one that leads out
// of it is not saved. Main thread only.

#include "gui/framework/BaseConfigForm.h"

#include "db/intf/DBTypes.h"

#include <functional>

class IDBAccess;
class IFileEncoderSettings;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class TDBImportSettingsConfigForm : public TBaseConfigForm {
    Q_OBJECT
public:
    using TChooser = std::function<QString(const QString& iRoot, const QString& iStart)>;

    // Supports IDBImportSettings; "Import Settings".
    static const TConfigFormClass& Class();

    TDBImportSettingsConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);
    ~TDBImportSettingsConfigForm() override;

    // The folder browser of "...": given the storage's folder and the folder to start at,
    // the chosen folder (empty: cancelled). The platform's unless a test sets its own.
    TChooser ChooseFolder;
    // Opens the form of the transcoding format's copy; true on OK.
    std::function<bool(const Ref<IFileEncoderSettings>&)> EditTranscodeSettings;

    QComboBox* cbStorage;
    QLineEdit* edStorageSubfolder;
    QToolButton* btnStorageSubfolder;
    QComboBox* cbTranscodeCondition;
    QLabel* lblTargetFormat;
    QPushButton* btnEditTranscode;
    QComboBox* cbItemType;
    QComboBox* cbOverwritePolicy;
    // Present but hidden: the tasks are written back unchanged.
    QListWidget* clbImportTasks;

    void btnStorageSubfolderClick();
    void btnEditTranscodeClick();

protected:
    void DoLoad() override;
    // A storage subfolder that leads out of its storage ("..", an absolute path) is refused
    // with a message, the box focused.
    void CanSave(bool& oAllowed) override;
    void DoSave() override;

private:
    void StorageChanged();

    IDBAccess* fDBAccess;
    TDBStorageInfoArray fStorages;
    Ref<IFileEncoderSettings> fTranscodeSettings;
    QString fCurrentStorageLocation;
};
