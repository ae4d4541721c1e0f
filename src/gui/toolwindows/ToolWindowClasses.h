#pragma once

// The screen-object classes of this family, registered with the class factory under the
// kind IToolWindow: Time, TalkTimer, LEDClock, HourCountdown, PlayerCountdown, NextEvent,
// EventCountdown, FixedTimeCountdown, OnAirStatus, OnAirSwitch and StatusDisplay. The run
// modes that show screen objects install it. Main thread, before the instance starts.

class IFactory;
struct TToolWindowFormClass;

#include <vector>

const std::vector<const TToolWindowFormClass*>& ToolWindowClasses();
void RegisterToolWindowClasses(IFactory& iFactory);
