// Command texts as remotes and scripts send them.

#include "FuzzInput.h"

#include "app/CommandText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    for (const QString& part : SplitCommandText(fuzz::Text(iData, iSize)))
        fuzz::Expecting([&] { ParseSleepCommand(part); });
    return 0;
}
