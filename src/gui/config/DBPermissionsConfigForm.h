#pragma once

// TDBPermissionsConfigForm ("Edit Permissions"): the permission set of one user or group
// of the music database: the user level, the general and the library permissions, and the
// stations and sub-playlists permitted (empty: all), typed as IDs separated by blanks or
// commas and shown separated by single blanks. Main thread only.

#include "gui/framework/BaseConfigForm.h"

class QComboBox;
class QLineEdit;
class QListWidget;

class TDBPermissionsConfigForm : public TBaseConfigForm {
    Q_OBJECT
public:
    // Supports IDBPermissions.
    static const TConfigFormClass& Class();

    TDBPermissionsConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QComboBox* cbUserLevel;
    QListWidget* clbGeneralPermissions;
    QLineEdit* edStations;
    QLineEdit* edSubPlaylists;
    QListWidget* clbLibraryPermissions;

protected:
    void DoLoad() override;
    void DoSave() override;
};
