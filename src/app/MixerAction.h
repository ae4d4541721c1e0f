#pragma once

// The actions that mute ("MuteMixer") or unmute ("UnmuteMixer") a line of a sound card's
// mixer (app/MixerLines.h). A line that does not exist, or has no switch, changes nothing
// and raises nothing.

#include "app/actions/BaseAction.h"

class TBaseMixerAction : public TBaseAction, public IBaseMixerAction {
public:
    static const TClassInfo& ClassInfo();

    using TBaseAction::TBaseAction;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::int32_t GetDevice() override { return ReadField(fDevice); }
    void SetDevice(std::int32_t iValue) override { UpdateFieldDefault(fDevice, iValue); }
    std::int32_t GetDestination() override { return ReadField(fDestination); }
    void SetDestination(std::int32_t iValue) override { UpdateFieldDefault(fDestination, iValue); }
    std::int32_t GetSource() override { return ReadField(fSource); }
    void SetSource(std::int32_t iValue) override { UpdateFieldDefault(fSource, iValue); }

protected:
    ~TBaseMixerAction() override = default;

    void SetMute(bool iMute);

private:
    std::int32_t fDevice = 0;
    std::int32_t fDestination = 0;
    std::int32_t fSource = 0;
};

class TMuteMixerAction : public TBaseMixerAction {
public:
    static const TClassInfo& ClassInfo();
    using TBaseMixerAction::TBaseMixerAction;

protected:
    ~TMuteMixerAction() override = default;
    void DoExecute(std::int32_t, std::int32_t) override { SetMute(true); }
};

class TUnmuteMixerAction : public TBaseMixerAction {
public:
    static const TClassInfo& ClassInfo();
    using TBaseMixerAction::TBaseMixerAction;

protected:
    ~TUnmuteMixerAction() override = default;
    void DoExecute(std::int32_t, std::int32_t) override { SetMute(false); }
};
