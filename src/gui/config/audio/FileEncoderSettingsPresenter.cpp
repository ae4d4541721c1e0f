/*
 * Carries encoder settings between an IFileEncoderSettings object and plain fields that a dialog
 * can show and edit. Load overwrites the fields, and Save writes back those that hold a usable
 * value. Format and Mode are enum values used as list positions, so the caption lists have to
 * follow the enum order.
 */
#include "gui/config/audio/FileEncoderSettingsPresenter.h"

#include "audio/intf/FileEncoderIntf.h"

#include "core/Translate.h"
#include "core/UpdateScope.h"

namespace {

// Walks the enum from 0 to Count() - 1, so a caption's place in the list is the very number that
// Save casts back to the enum.
template <class T> QStringList Captions()
{
    QStringList captions;
    for (int i = 0; i < EnumTypeInfo<T>().Count(); ++i)
        captions.append(_(EnumValueToCaption(&EnumTypeInfo<T>(), i)));
    return captions;
}

} // namespace

QStringList TFileEncoderSettingsPresenter::FormatCaptions()
{
    return Captions<TEncoderFileFormat>();
}

QStringList TFileEncoderSettingsPresenter::ModeCaptions()
{
    return Captions<TEncoderStereoMode>();
}

QStringList TFileEncoderSettingsPresenter::BitrateChoices()
{
    return { "32", "40", "48", "56", "64", "80", "96", "112", "128", "160", "192", "224", "256",
        "320" };
}

bool TFileEncoderSettingsPresenter::UsesBitrate(int iFormat)
{
    return iFormat == effMP3 || iFormat == effMP2 || iFormat == effOgg || iFormat == effOpus;
}

bool TFileEncoderSettingsPresenter::UsesEncoderOptions(int iFormat)
{
    return UsesBitrate(iFormat) || iFormat == effCustom || iFormat == effCustom32;
}

void TFileEncoderSettingsPresenter::Load(const Ref<IFileEncoderSettings>& iSettings)
{
    Format = iSettings->GetAudioFormat();
    Bitrate = QString::number(iSettings->GetBitrate());
    Mode = iSettings->GetMode();
    EncoderOptions = iSettings->GetEncoderOptions();
    FileExtension = iSettings->GetFileExtension();
    MimeType = iSettings->GetMimeType();
}

void TFileEncoderSettingsPresenter::Save(const Ref<IFileEncoderSettings>& iSettings) const
{
    // Lives until the method returns, so it has to stay ahead of the first setter.
    TUpdateScope update(iSettings.get());
    // With nothing chosen the index is -1, which is no enum value; the stored format is then left
    // alone. Mode is treated the same way below.
    if (Format >= 0 && Format < EnumTypeInfo<TEncoderFileFormat>().Count())
        iSettings->SetAudioFormat(static_cast<TEncoderFileFormat>(Format));
    bool ok = false;
    // " 128 " gives 128, while "128k" or an empty text leaves ok false and skips the setter.
    const int bitrate = Bitrate.trimmed().toInt(&ok);
    if (ok)
        iSettings->SetBitrate(bitrate);
    if (Mode >= 0 && Mode < EnumTypeInfo<TEncoderStereoMode>().Count())
        iSettings->SetMode(static_cast<TEncoderStereoMode>(Mode));
    iSettings->SetEncoderOptions(EncoderOptions);
    iSettings->SetFileExtension(FileExtension);
    iSettings->SetMimeType(MimeType);
}
