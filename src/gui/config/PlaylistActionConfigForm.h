#pragma once

// TPlaylistActionConfigForm: the form of the actions that load a playlist file: the file
// name of the file actions, the file format ("(automatic)" or one of the registered
// playlist importers, stored by its class ID), the import tasks for files the playlist
// names that are not known yet, and the playlist options. A stored format that names no
// registered importer opens as "(automatic)". Main thread only.

#include "gui/config/BaseFileActionConfigForm.h"

class QComboBox;
class QListWidget;

class TPlaylistActionConfigForm : public TBaseFileActionConfigForm {
    Q_OBJECT
public:
    // Supports IPlaylistAction.
    static const TConfigFormClass& Class();

    TPlaylistActionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QComboBox* cbFileFormat;
    QListWidget* clbFileImportTasks;
    QListWidget* clbPlaylistOptions;

protected:
    void DoLoad() override;
    void DoSave() override;
};
