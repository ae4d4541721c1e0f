#pragma once

// TBackupRestoreConfigPageForm: the page "Advanced\Backup/Restore". "Backup Configuration"
// writes the configuration files into a zip archive; "Restore Configuration" puts the
// files of such an archive back, all of them or, on an error, none, and then tells the
// window that the configuration was replaced (the user restarts to see it). The running
// program keeps what it has loaded. Main thread only.

#include "gui/framework/BaseConfigPageForm.h"

#include <functional>

class TBackupRestoreConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TBackupRestoreConfigPageForm(
        QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);

    void btnBackupConfigClick();
    void btnRestoreConfigClick();

    // The save and the open dialog (empty for Cancel), given the proposed file name or the
    // folder to start in; tests put their own answers here.
    std::function<QString(const QString& iProposed)> ChooseBackupFile;
    std::function<QString(const QString& iFolder)> ChooseRestoreFile;
};
