#pragma once

// TDBDBStorageOverrideEditForm ("Edit Storage"): the local redirection of one storage of
// the music database: its name, description and default location shown read-only, and the
// folder every file access is redirected to, the backup location and the cache location,
// each with a folder chooser. Main thread only.

#include "core/Interface.h"

#include <QDialog>

class IPersistentObject;
class QLineEdit;

class TDBDBStorageOverrideEditForm : public QDialog {
    Q_OBJECT
public:
    // iData: the storage as the database lists it ("Name", "Description",
    // "DefaultLocation"), or an object with its "ID" only.
    TDBDBStorageOverrideEditForm(QWidget* iOwner, const Ref<IPersistentObject>& iData);
    ~TDBDBStorageOverrideEditForm() override;

    QString GetOverrideLocation() const;
    void SetOverrideLocation(const QString& iValue);
    QString GetBackupLocation() const;
    void SetBackupLocation(const QString& iValue);
    QString GetCacheLocation() const;
    void SetCacheLocation(const QString& iValue);

    QLineEdit* edName;
    QLineEdit* edDescription;
    QLineEdit* edDefaultLocation;
    QLineEdit* edOverrideLocation;
    QLineEdit* edBackupLocation;
    QLineEdit* edCacheLocation;

private:
    // The folder chooser of an edit: starts at its text, else at iFallback's, else at the
    // default location.
    void Browse(QLineEdit* iEdit, const QString& iCaption, QLineEdit* iFallback);
};
