#pragma once

// The screen-object classes of this family, registered with the class factory under the
// kind IToolWindow in the order the configuration lists them: Time, LEDClock,
// HourCountdown, PlayerCountdown, CommentViewer, OnAirStatus, OnAirSwitch, Button,
// ExtendedButton, StaticText, StatusDisplay, Image, PFLPlayer, then TalkTimer, NextEvent,
// EventCountdown, FixedTimeCountdown and MixEditor; with them their dialogs, under the kind
// IConfigFormAdapter. The run modes that show screen objects install it. Main
// thread, before the instance starts.

class IFactory;
struct TToolWindowFormClass;

#include <vector>

const std::vector<const TToolWindowFormClass*>& ToolWindowClasses();
void RegisterToolWindowClasses(IFactory& iFactory);
