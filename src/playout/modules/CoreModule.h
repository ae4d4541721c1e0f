#pragma once

// TCoreModule ("Core"): the module the program registers first. It offers the factory the
// basic classes of the system (playlist items, importers and exporters, actions, cue data
// items, the standard attribute, system-log outputs, the cartwall page and the audio cart)
// and adds the sixteen live-feed inputs to the record routing.
//
// The class table lists the classes in the order they are offered; classes of units that
// are not built yet join it in their place when those units land.

#include "app/Module.h"

inline constexpr int LIVEFEED_MAX_INPUT = 16;

class TCoreModule : public TModule {
public:
    static const TClassInfo& ClassInfo();

    explicit TCoreModule(const Ref<IInstanceData>& iInstance);

    void Initialize() override;
};
