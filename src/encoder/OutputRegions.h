#pragma once

// The regions an encoder connection or a log output follows: region 0 unless configured
// otherwise, kept in the configuration under "Regions" only when they differ from that.

#include "core/QuorvaneTypes.h"

#include "core/Interface.h"

class IConfigValues;

TSetOfByte DefaultOutputRegions();
void WriteOutputRegions(const Ref<IConfigValues>& iConfig, const TSetOfByte& iRegions);
TSetOfByte ReadOutputRegions(const Ref<IConfigValues>& iConfig);
