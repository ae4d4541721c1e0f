#pragma once

// TBaseEncoderAction: the base of the actions that drive the streaming encoder (category
// "Encoder"). Execution finds the encoder through the instance's encoder module and hands
// it to Apply; without an encoder module it raises "BassStreaming module not found.", and
// when the module runs without an encoder (no audio in this instance) it says so instead
// of working on nothing.

#include "app/actions/BaseAction.h"

class IBassStreamingEncoder;

class TBaseEncoderAction : public TBaseAction {
public:
    static const TClassInfo& ClassInfo();

    using TBaseAction::TBaseAction;

protected:
    ~TBaseEncoderAction() override = default;

    void DoExecute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override;
    // What the action does to the encoder.
    virtual void Apply(IBassStreamingEncoder& iEncoder) = 0;
};
