#pragma once

// TFileEncoderSettingsPresenter: what the output file format dialog shows of a file
// encoder settings object: the format and stereo mode by their position in the value
// order, the bit rate as the text of an editable list, the encoder options, file
// extension and MIME type. Save writes them into the object inside one update; a bit rate
// text that is not a whole number keeps the stored bit rate. The bit rate applies to the
// lossy formats only, the encoder options to those and the custom formats. Main thread
// only.

#include "core/Interface.h"

#include <QString>
#include <QStringList>

class IFileEncoderSettings;

class TFileEncoderSettingsPresenter {
public:
    static QStringList FormatCaptions();
    static QStringList ModeCaptions();
    static QStringList BitrateChoices();
    // For a format index; -1 (none) uses neither.
    static bool UsesBitrate(int iFormat);
    static bool UsesEncoderOptions(int iFormat);

    void Load(const Ref<IFileEncoderSettings>& iSettings);
    void Save(const Ref<IFileEncoderSettings>& iSettings) const;

    int Format = -1;
    QString Bitrate;
    int Mode = -1;
    QString EncoderOptions;
    QString FileExtension;
    QString MimeType;
};
