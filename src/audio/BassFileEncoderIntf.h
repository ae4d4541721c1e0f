#pragma once

// IBassFileEncoder: the audio engine's file encoder beyond IFileEncoder: the data rate of
// the encoder it set up last.

#include "audio/intf/FileEncoderIntf.h"

#include <cstdint>

class IBassFileEncoder : public virtual IFileEncoder {
public:
    static constexpr TGUID IID = TGUID::FromString("{5D1E8F42-97A3-4C06-B2D8-1F6E3A9C7B54}");

    // Bytes per second of the samples the encoder set up last receives; 0 before any.
    virtual std::int32_t GetBytesPerSecond() = 0;
};
