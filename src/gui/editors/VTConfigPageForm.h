#pragma once

// TVTConfigPageForm: the configuration page "Voice Tracking" (also offered while the
// program runs). It edits the settings the voice-tracking module holds: the folder and
// the file format of recorded tracks, the recorder's options, its progress-bar options
// and the effects applied to every recording. The format is edited on a working copy that
// reaches the module only on OK or Apply; the effects list is the module's own. Saved into
// category "VoiceTracking": the format as section "Output" with the folder in it (the data
// folder as "$DATAFOLDER\"), "Options", "ProgressBar" and the "DefaultEffect" sections.
// Main thread only.

#include "gui/framework/BaseConfigPageForm.h"

#include <functional>

class IFileEncoderSettings;
class IVTModule;
class QLabel;
class QLineEdit;
class QListWidget;
class TConfigObjectListConfigPageForm;

class TVTConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TVTConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TVTConfigPageForm() override;

    void ApplySettings() override;
    void SaveSettings() override;

    void btnSelectOutputFolderClick();
    void btnSelectFileFormatClick();

    QLineEdit* OutputFolderEdit() const { return edOutputFolder; }
    QLabel* FileFormatLabel() const { return lblFileFormat; }
    QListWidget* OptionsBox() const { return clbOptions; }
    QListWidget* ProgressBarOptionsBox() const { return clbProgressBarOptions; }
    const Ref<IFileEncoderSettings>& WorkingSettings() const { return fEncoderSettings; }

    // The folder dialog (empty for Cancel) and the format dialog on the working copy
    // (false for Cancel); tests put their own here.
    std::function<QString(const QString& iStart)> ChooseFolder;
    std::function<bool(const Ref<IFileEncoderSettings>& ioSettings)> EditFormat;

protected:
    void FormCreate() override;

private:
    Ref<IVTModule> fModule;
    Ref<IFileEncoderSettings> fEncoderSettings;
    TConfigObjectListConfigPageForm* fEffectsPage = nullptr;
    QLineEdit* edOutputFolder = nullptr;
    QLabel* lblFileFormat = nullptr;
    QListWidget* clbOptions = nullptr;
    QListWidget* clbProgressBarOptions = nullptr;
    QWidget* pnlEffects = nullptr;
};
