#pragma once

// TBaseDBConfigForm: the form of a connection to the program's own music database. Pages
// "Connection" (group "Database Login": user and password or a token, "Sign In..." that
// turns user and password into a token, "Test Login"; a descendant puts its server or file
// group above it), "Settings" (playlist cache, database ID with a button that fetches it,
// default station with "Select...", audio file inbox), "Options" (the connection's option
// set) and "Storage Redirection" (a local folder, backup and cache location per storage).
//
// The form's requests (ping, database ID, stations, storages) go through a backend the
// descendant builds from the values as typed; they run off the main thread behind a
// progress window, and a failure is shown as an error box, nothing saved.
//
// Main thread only.

#include "gui/config/BaseDatabaseConfigForm.h"

#include "db/intf/DBTypes.h"

#include <functional>

class IDBAuthClient;
class IDBBackend;
class IPersistentArray;
class IPersistentStorage;
class IStrings;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

class TBaseDBConfigForm : public TBaseDatabaseConfigForm {
    Q_OBJECT
public:
    // Supports IDBConnection objects through its descendants; never opened itself.
    static const TConfigFormClass& Class();

    TBaseDBConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);
    ~TBaseDBConfigForm() override;

    // The login as typed: the method of the checked button, and all three values.
    TDBAuthData GetAuthData() const;

    // The buttons' work, also for tests.
    void SignIn(const QString& iUser, const QString& iPassword);
    void TestLogin();
    void FetchDatabaseID();
    // "ID=Name" of each station the database has.
    QStringList StationLines();
    void RetrieveStorages();
    // The rows of the storage tree: "storage\tfolder".
    QStringList StorageRows() const;
    // The three locations of the storage of a row; empty values remove the entries.
    void SetStorageLocations(
        int iRow, const QString& iOverride, const QString& iBackup, const QString& iCache);

    QRadioButton* rbAuthMethodCredentials;
    QRadioButton* rbAuthMethodToken;
    QLineEdit* edAuthUser;
    QLineEdit* edAuthPassword;
    QLineEdit* edAuthToken;
    QPushButton* btnAuthTokenSignIn;
    QPushButton* btnTestConnectionAndLogin;
    QSpinBox* udPlaylistCacheHours;
    QSpinBox* udPlaylistCacheInterval;
    QLineEdit* edDatabaseID;
    QLineEdit* edStation;
    QPushButton* btnSelectStation;
    QLineEdit* edInboxFolder;
    QPushButton* btnInboxFolderSelect;
    QListWidget* clbOptions;
    QPushButton* btnStorageRetrieve;
    QTreeWidget* vstStorages;

protected:
    // The backend of the form's requests, built from the values as typed (main thread).
    virtual Ref<IDBBackend> CreateBackend() = 0;
    // The client that turns a user and password into a token.
    virtual Ref<IDBAuthClient> CreateAuthClient() = 0;

    void DoLoad() override;
    void DoSave() override;
    void CanSave(bool& oAllowed) override;

    // A group at the top of the "Connection" page.
    QFormLayout* AddConnectionGroup(const QString& iName, const QString& iCaption);

    // The request through a new backend, off the main thread; its failure raises here.
    Ref<IPersistentStorage> Request(const QString& iMethod, const QString& iDocument,
        const QString& iStation, const Ref<IPersistentStorage>& iUpload = {});
    // Runs iAction, showing its failure as an error box; false when it failed or was
    // cancelled.
    bool Guarded(const std::function<void()>& iAction);

private:
    void SelectStation();
    void EditStorage(QTreeWidgetItem* iRow);
    void FillStorageTree();
    // The storage ID of a row.
    QString StorageID(int iRow) const;

    QFormLayout* fConnectionPage = nullptr;
    Ref<IStrings> fOverrideLocations;
    Ref<IStrings> fBackupLocations;
    Ref<IStrings> fCacheLocations;
    Ref<IPersistentArray> fStorages;
};
