#pragma once

// The encoder actions: connect ("EncoderConnect") and disconnect ("EncoderDisconnect")
// all connections, switch an input on or off ("EncoderSwitchInput"), and switch the local
// output on ("EncodeLocalOutputEnable", spelled so in stored action lists) or off
// ("EncoderLocalOutputDisable").
//
// The switch-input action stores its input ("Input", by key, default Mic) and the new
// state ("NewState", on/off, default on) as XML attributes. Action lists load the retired
// classes EncoderMic/Line-InputEnable/Disable and EncoderLiveFeedEnable/Disable (the mic)
// as switch-input actions, which take their input and state from the old class name.

#include "encoder/BaseEncoderAction.h"
#include "encoder/EncoderTypes.h"

class IEncoderSwitchInputAction : public virtual IAction {
public:
    static constexpr TGUID IID = TGUID::FromString("{3C8F1A62-7D4E-4B95-A0C7-E52B96D8F413}");

    virtual TEncoderInput GetInput() = 0;
    virtual void SetInput(TEncoderInput iValue) = 0;
    virtual bool GetNewState() = 0;
    virtual void SetNewState(bool iValue) = 0;
};

class TEncoderConnectAction : public TBaseEncoderAction {
public:
    static const TClassInfo& ClassInfo();
    using TBaseEncoderAction::TBaseEncoderAction;

protected:
    ~TEncoderConnectAction() override = default;
    void Apply(IBassStreamingEncoder& iEncoder) override;
};

class TEncoderDisconnectAction : public TBaseEncoderAction {
public:
    static const TClassInfo& ClassInfo();
    using TBaseEncoderAction::TBaseEncoderAction;

protected:
    ~TEncoderDisconnectAction() override = default;
    void Apply(IBassStreamingEncoder& iEncoder) override;
};

class TEncoderSwitchInputAction : public TBaseEncoderAction,
                                  public virtual IEncoderSwitchInputAction {
public:
    static const TClassInfo& ClassInfo();
    using TBaseEncoderAction::TBaseEncoderAction;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    TEncoderInput GetInput() override { return ReadField(fInput); }
    void SetInput(TEncoderInput iValue) override { UpdateFieldDefault(fInput, iValue); }
    bool GetNewState() override { return ReadField(fNewState); }
    void SetNewState(bool iValue) override { UpdateFieldDefault(fNewState, iValue); }
    // The retired class names set the input and the state they stood for.
    void HandleTranslatedClassName(const QString& iClassName) override;

protected:
    ~TEncoderSwitchInputAction() override = default;
    void Apply(IBassStreamingEncoder& iEncoder) override;

private:
    TEncoderInput fInput = eiMic;
    bool fNewState = true;
};

class TEncoderLocalOutputEnableAction : public TBaseEncoderAction {
public:
    static const TClassInfo& ClassInfo();
    using TBaseEncoderAction::TBaseEncoderAction;

protected:
    ~TEncoderLocalOutputEnableAction() override = default;
    void Apply(IBassStreamingEncoder& iEncoder) override;
};

class TEncoderLocalOutputDisableAction : public TBaseEncoderAction {
public:
    static const TClassInfo& ClassInfo();
    using TBaseEncoderAction::TBaseEncoderAction;

protected:
    ~TEncoderLocalOutputDisableAction() override = default;
    void Apply(IBassStreamingEncoder& iEncoder) override;
};
