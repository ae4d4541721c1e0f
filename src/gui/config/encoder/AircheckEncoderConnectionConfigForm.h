#pragma once

// TAircheckEncoderConnectionConfigForm: the aircheck connection's dialog. Tab "General":
// the output folder ("..." makes it when missing and picks another), the file name
// template, the file format (its summary; "Change..." opens the format dialog on a copy
// that OK or Apply hands to the connection) and the split minutes. Tab "Cue Sheet":
// whether to write one, and for which item types. Main thread only.

#include "gui/config/encoder/BaseEncoderConnectionConfigForm.h"

class IBassFileEncoderSettings;
class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

class TAircheckEncoderConnectionConfigForm : public TBaseEncoderConnectionConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();

    TAircheckEncoderConnectionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);
    ~TAircheckEncoderConnectionConfigForm() override;

    QLineEdit* DirectoryEdit() const { return edDirectory; }
    QLabel* FormatSummary() const { return lblFileFormat; }
    QSpinBox* SplitDuration() const { return udSplitDuration; }
    QListWidget* CueSheetItemTypes() const { return clbCueSheetItemTypes; }
    // The format the dialog edits until it is saved.
    Ref<IBassFileEncoderSettings> EncoderSettings() const;
    void ChangeFormat();

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    void SelectDirectory();

    Ref<IBassFileEncoderSettings> fEncoderSettings;
    QLineEdit* edDirectory = nullptr;
    QLineEdit* edFilenameFormat = nullptr;
    QLabel* lblFileFormat = nullptr;
    QPushButton* btnChangeFormat = nullptr;
    QSpinBox* udSplitDuration = nullptr;
    QCheckBox* cbCueSheetEnabled = nullptr;
    QListWidget* clbCueSheetItemTypes = nullptr;
};
