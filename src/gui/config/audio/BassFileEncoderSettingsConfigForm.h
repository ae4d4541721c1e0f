#pragma once

// TBassFileEncoderSettingsConfigForm: the dialog "Configure Output File Format" of a file
// encoder settings object (the default recording format of the audio engine, the output
// format of voice tracks, ...), found for any such object by the configuration-form
// lookup. It edits the format, bit rate, stereo mode, extra encoder options, file
// extension and MIME type, and writes them back only on OK. The bit rate applies to the
// lossy formats and the encoder options to those and the custom formats; the other
// boxes keep their values while disabled. Main thread only.

#include "gui/config/audio/FileEncoderSettingsPresenter.h"

#include "gui/framework/BaseConfigForm.h"

class QComboBox;
class QLineEdit;

class TBassFileEncoderSettingsConfigForm : public TBaseConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();

    TBassFileEncoderSettingsConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);

    // Enables the bit rate and the encoder options for the chosen format.
    void cbAudioFormatChange();

    QComboBox* cbAudioFormat;
    QComboBox* cbBitrate;
    QLineEdit* edEncoderOptions;
    QComboBox* cbMode;
    QLineEdit* edFileExtension;
    QLineEdit* edMimeType;

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;
};
