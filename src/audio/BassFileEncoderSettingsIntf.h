#pragma once

// The settings of the file encoder (format, bit rate, stereo mode) as the audio module
// hands out its default file format.

#include "core/UpdateObjectIntf.h"

class IBassFileEncoderSettings : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{0C8F2D64-B719-4E3A-95C1-7A4E6B2D8F19}");
};
