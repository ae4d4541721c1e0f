#pragma once

// TFileSystemLogInterfaceConfigForm ("System Log File"): the system log's file destination.
// Tab "Log File": the output folder with "..." to pick one, and the file name template.
// Main thread only.

#include "gui/config/logging/BaseSystemLogInterfaceConfigForm.h"

class QLineEdit;

class TFileSystemLogInterfaceConfigForm : public TBaseSystemLogInterfaceConfigForm {
    Q_OBJECT
public:
    // Supports IFileSystemLogInterface.
    static const TConfigFormClass& Class();

    TFileSystemLogInterfaceConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);

    QLineEdit* edOutputFolder;
    QLineEdit* edFilenameFormat;

private:
    void SelectOutputFolder();
};
