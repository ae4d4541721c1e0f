#pragma once

// TAdminStoragesEditForm: "Edit Storage", the dialog of one storage object (owned by the
// caller, other keys passed through): Name, Description and Default location, enabled for
// administrators only. OK is possible only with a default location; it writes the three
// boxes into "Name", "Description" and "DefaultLocation" (also when unchanged or empty).
// "..." picks the default location's folder (ChooseFolder, replaceable by tests); with the
// name empty, the picked folder's last component becomes the name. "Redirect to:", "Backup
// location:" and "Cache location:" are shown disabled and never filled. Modal through
// ShowModal. Main thread only.

#include "gui/database/common/BaseDBAccessForm.h"

#include <functional>

class IPersistentObject;
class QLineEdit;
class QPushButton;

class TAdminStoragesEditForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    TAdminStoragesEditForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IDBAccess>& iDBAccess, const Ref<IPersistentObject>& iData);
    ~TAdminStoragesEditForm() override;

    // The folder picked from a start folder (empty: none); empty when cancelled.
    std::function<QString(const QString& iStart)> ChooseFolder;
    // The last component of a folder path (either separator, trailing ones ignored).
    static QString FolderName(const QString& iPath);

    QLineEdit* edName;
    QLineEdit* edDescription;
    QLineEdit* edDefaultLocation;
    QPushButton* btnDefaultLocation;
    QLineEdit* edRedirect;
    QLineEdit* edBackupLocation;
    QLineEdit* edCacheLocation;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void PickDefaultLocation();
    void UpdateOk();
    void Accept();

    Ref<IPersistentObject> fData;
};
