#pragma once

// TAircheckRecorderToolWindowConfigForm ("Configure Aircheck Recorder"): the dialog of the
// aircheck recorder screen object. Tab "General": the record input (one of eight), the
// seconds of silence a pause from the toolbar writes, the file format (its summary;
// "Change..." opens the format dialog on a copy that OK or Apply hands over), the folder
// of files opened without a name and the name template; tab "Cue Sheet": whether one is
// written and for which item types. New values take effect at the next file. Main thread
// only.

#include "gui/framework/BaseToolWindowConfigForm.h"

class IBassFileEncoderSettings;
class QLabel;
class QListWidget;

class TAircheckRecorderToolWindowConfigForm : public TBaseToolWindowConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();
    static const TToolWindowConfigFormClass& ToolWindowClass();

    TAircheckRecorderToolWindowConfigForm(
        QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance);
    ~TAircheckRecorderToolWindowConfigForm() override;

    QComboBox* cbInput = nullptr;
    QLineEdit* edSeparation = nullptr;
    QLabel* lblFileFormat = nullptr;
    QLineEdit* edDefaultFolder = nullptr;
    QLineEdit* edFilenameFormat = nullptr;
    QCheckBox* cbCueSheetEnabled = nullptr;
    QListWidget* clbCueSheetItemTypes = nullptr;
    // The format the dialog edits until it is saved.
    Ref<IBassFileEncoderSettings> EncoderSettings() const;
    void ChangeFormat();

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    void SelectFolder();

    Ref<IBassFileEncoderSettings> fEncoderSettings;
};
