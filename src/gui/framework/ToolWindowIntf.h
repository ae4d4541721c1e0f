#pragma once

// Screen objects: small borderless windows that the on-air main window shows beside its
// playlists (clocks, countdowns, lamps, buttons, texts, pictures, PFL players). Each is a
// configuration object (IToolWindow) that owns its window; the instance's screen objects
// form one list (IToolWindowList), kept in the configuration category "screenobjects" as
// sections "ScreenObject0", "ScreenObject1" ...

#include "app/ConfigObjectListIntf.h"

#include "core/ConfigObjectIntf.h"
#include "core/EnumRoutines.h"

class TBaseToolWindowForm;

// Where a screen object is shown (prefix "twc").
enum TToolWindowPosition : std::uint8_t {
    twcBrowserTop,
    twcBrowserBottom,
    twcToolsWindowTop,
    twcToolsWindowBottom,
    twcToolsWindowLeft,
    twcToolsWindowRight,
    twcToolsWindowFill,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TToolWindowPosition>();
using TToolWindowPositions = TSet<TToolWindowPosition>;

// What a screen-object class can do: hide itself when it has nothing to show (the setting
// AutoHide exists), take remote commands addressed to its remote ID (RemoteID exists).
enum TToolWindowCapability : std::uint8_t { twcAutoHide, twcExecuteCommand };
using TToolWindowCapabilities = TSet<TToolWindowCapability>;

class IToolWindow : public virtual IConfigObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{044C6005-9F54-4E4A-9B4C-9D1E35CD09AB}");

    virtual TBaseToolWindowForm* GetForm() = 0;
};

class IToolWindowList : public virtual IConfigObjectList {
public:
    static constexpr TGUID IID = TGUID::FromString("{072672A7-7CFC-42E0-98A4-119CA4957F4A}");

    // Raises the list's index error for an index out of range.
    virtual Ref<IToolWindow> GetItem(std::int32_t iIndex) = 0;
};
