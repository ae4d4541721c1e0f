#pragma once

// TVTMemoryStreamAdapter: the in-memory audio of the take being recorded. It stores what
// the recorder appends as memory file data does and hands every block on to its listener
// (the mic waveform of the recorder), on the recording thread.

#include "audio/MemoryFileData.h"

#include <functional>

class TVTMemoryStreamAdapter : public TMemoryFileData {
public:
    static const TClassInfo& ClassInfo();

    using TListener = std::function<void(const void* iBuffer, std::int32_t iCount)>;

    TVTMemoryStreamAdapter(const Ref<IInstanceData>& iInstance, TListener iListener);

    std::int32_t Append(const void* iBuffer, std::int32_t iCount) override;

private:
    TListener fListener;
};
