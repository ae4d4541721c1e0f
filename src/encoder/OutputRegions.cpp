/*
 * Converts a region set to and from its configuration text, leaving the default unwritten.
 */
#include "encoder/OutputRegions.h"

#include "core/ConfigIntf.h"

namespace {

QString RegionsKey()
{
    return QStringLiteral("Regions");
}

} // namespace

TSetOfByte DefaultOutputRegions()
{
    return TSetOfByte().set(0);
}

void WriteOutputRegions(const Ref<IConfigValues>& iConfig, const TSetOfByte& iRegions)
{
    // The reader's fallback "0" must keep meaning DefaultOutputRegions, or an unwritten default
    // would load as other regions.
    if (iRegions != DefaultOutputRegions())
        iConfig->WriteString(RegionsKey(), SetOfByteToString(iRegions));
}

TSetOfByte ReadOutputRegions(const Ref<IConfigValues>& iConfig)
{
    return StringToSetOfByte(
        iConfig->ReadString(RegionsKey(), QStringLiteral("0")), TSetOfByte().set());
}
