// The JSON reader, and the writer on what it read.

#include "FuzzInput.h"

#include "core/PersistentStorageIntf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    fuzz::Expecting([&] {
        Ref<IPersistentStorage> value = JSONToPersistentStorage(fuzz::Text(iData, iSize));
        const QString text = value->AsJSon(false);
        value->AsJSon(true);
        JSONToPersistentStorage(text); // what was written reads back
    });
    return 0;
}
