#pragma once

// The actions that switch a playlist's automation on ("AutomationOn") or off
// ("AutomationOff"), start its automation playback ("AutomationPlay"), fade to its next
// item ("AutomationNext") or stop it ("AutomationStop"). They have no fields of their own.

#include "app/actions/BaseAction.h"

class IPlaybackControl;

class TBaseAutomationAction : public TBaseAction {
public:
    static const TClassInfo& ClassInfo();

    using TBaseAction::TBaseAction;

protected:
    ~TBaseAutomationAction() override = default;

    void DoExecute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override;
    // What the action does to the playback control.
    virtual void Apply(IPlaybackControl& iControl) = 0;
};

class TAutomationOnAction : public TBaseAutomationAction {
public:
    static const TClassInfo& ClassInfo();
    using TBaseAutomationAction::TBaseAutomationAction;

protected:
    ~TAutomationOnAction() override = default;
    void Apply(IPlaybackControl& iControl) override;
};

class TAutomationOffAction : public TBaseAutomationAction {
public:
    static const TClassInfo& ClassInfo();
    using TBaseAutomationAction::TBaseAutomationAction;

protected:
    ~TAutomationOffAction() override = default;
    void Apply(IPlaybackControl& iControl) override;
};

class TAutomationPlayAction : public TBaseAutomationAction {
public:
    static const TClassInfo& ClassInfo();
    using TBaseAutomationAction::TBaseAutomationAction;

protected:
    ~TAutomationPlayAction() override = default;
    void Apply(IPlaybackControl& iControl) override;
};

class TAutomationNextAction : public TBaseAutomationAction {
public:
    static const TClassInfo& ClassInfo();
    using TBaseAutomationAction::TBaseAutomationAction;

protected:
    ~TAutomationNextAction() override = default;
    void Apply(IPlaybackControl& iControl) override;
};

class TAutomationStopAction : public TBaseAutomationAction {
public:
    static const TClassInfo& ClassInfo();
    using TBaseAutomationAction::TBaseAutomationAction;

protected:
    ~TAutomationStopAction() override = default;
    void Apply(IPlaybackControl& iControl) override;
};
