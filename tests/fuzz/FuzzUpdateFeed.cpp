// The update feed, as a server (or someone in between) may send it.

#include "FuzzInput.h"

#include "platform/update/UpdateChecker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    fuzz::Expecting<EUpdateError>([&] {
        for (const TAppcastItem& item : TUpdateChecker::ParseAppcast(fuzz::Bytes(iData, iSize)))
            TUpdateChecker::CompareVersions(item.Version, QStringLiteral("1.2.3.4"));
    });
    return 0;
}
