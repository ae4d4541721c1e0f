// The ini file reader (every encoding it detects) and the value codec.

#include "FuzzInput.h"

#include "app/IniValueCodec.h"
#include "core/MemIniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    fuzz::Expecting([&] {
        TMemIniFile ini;
        ini.SetBytes(fuzz::Bytes(iData, iSize));
        for (const QString& section : ini.ReadSections())
            for (const auto& [key, value] : ini.ReadSectionValues(section))
                DecodeIniValue(EncodeIniValue(DecodeIniValue(value)));
        TMemIniFile again;
        again.SetBytes(ini.GetBytes());
    });
    return 0;
}
