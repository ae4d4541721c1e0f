#pragma once

// The settings of the file encoder (format, bit rate, stereo mode) in the form the audio
// engine's encoder takes; the audio module hands out its default file format so.

#include "audio/intf/FileEncoderIntf.h"

class IBassFileEncoderSettings : public virtual IFileEncoderSettings {
public:
    static constexpr TGUID IID = TGUID::FromString("{0C8F2D64-B719-4E3A-95C1-7A4E6B2D8F19}");

    // The configuration values without "Enabled", to embed in another object's.
    virtual Ref<IConfigValues> GetEmbeddedConfig() = 0;
};
