#pragma once

// TBaseBassEncEncoderConnectionConfigForm: the dialog base of the connections that encode
// with an encoder program. Tab "Server": host and port, the stream format (only the
// formats the connection can send, mapped back through the same list), bit rate, mode,
// encoder options and, for the custom format, the MIME type; "Retrieve listener count".
// Tab "Metadata": the stream's title, address, genre, description and contacts.
// A stored bit rate that is not in the list is shown and kept as it is unless the user
// picks another. Main thread only.

#include "gui/config/encoder/BaseEncoderConnectionConfigForm.h"

#include "encoder/EncoderTypes.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QVBoxLayout;

class TBaseBassEncEncoderConnectionConfigForm : public TBaseEncoderConnectionConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();

    TBaseBassEncEncoderConnectionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QComboBox* FormatBox() const { return cbAudioFormat; }
    QComboBox* BitrateBox() const { return cbBitrate; }
    QLineEdit* MimeTypeEdit() const { return edMimeType; }

protected:
    void DoLoad() override;
    void DoSave() override;

    QGroupBox* gbServer = nullptr;
    QFormLayout* loServer = nullptr;
    QLabel* lblHostname = nullptr;
    QLabel* lblHostnameNote = nullptr;
    QLineEdit* edHostname = nullptr;
    QLineEdit* edPort = nullptr;
    QComboBox* cbAudioFormat = nullptr;
    QComboBox* cbBitrate = nullptr;
    QComboBox* cbMode = nullptr;
    QLineEdit* edEncoderOptions = nullptr;
    QLineEdit* edMimeType = nullptr;
    QGroupBox* gbSettings = nullptr;
    QVBoxLayout* loSettings = nullptr;
    QCheckBox* cbCountListeners = nullptr;
    QWidget* tsMetadata = nullptr;
    QGroupBox* gbMetadata = nullptr;
    QFormLayout* loMetadata = nullptr;

private:
    void UpdateMimeType();

    std::vector<TBassStreamingFormat> fFormats;
};
