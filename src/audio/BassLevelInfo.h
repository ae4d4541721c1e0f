#pragma once

// TBassLevelInfo: a level meter on any channel of the audio library layer (a source, a
// device mixer, a record input, a DSP plugin). It installs the 10 ms peak DSP on the
// channel at the given priority (sources use -999, after every effect) and hands out
// the peak of each channel of the last complete window. It must go before its channel.
//
// Threads: made and released on any normal thread; the DSP writes the levels on the
// thread that pulls the channel while GetLevels reads them on any thread without a lock,
// so a reader may see values of two neighbouring windows.

#include "audio/AudioLibRoutines.h"

#include "audio/intf/LevelInfoIntf.h"
#include "core/UpdateObject.h"

class TBassLevelInfo : public TUpdateObject, public virtual ILevelInfo {
public:
    static const TClassInfo& ClassInfo();

    // Raises EBassAudio when the channel does not take the DSP.
    TBassLevelInfo(
        const Ref<IInstanceData>& iInstance, audiolib::THandle iChannel, std::int32_t iPriority);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // ILevelInfo
    std::vector<float> GetLevels() override;

protected:
    ~TBassLevelInfo() override;

private:
    audiolib::THandle fChannel;
    TBassLevelData fLevelData;
};
