#pragma once

// The settings of the library's CSV files (configuration category "Quorvane", section
// "CSVDBExport"): "Delimiter" (its first character; "\t" a tab; empty ","), "QuoteChar"
// (its first character; empty: no quoting) and "FilterNewline" (on: CR becomes a blank and
// LF goes, in every value written). The export writes with them; the import reads quotes
// with the same quote character.

#include "core/DelimitedText.h"
#include "core/Interface.h"

class IInstanceData;

struct TCSVDBFormat {
    // Every field quoted unless the quote is the null character.
    TDelimitedTextFormat Text;
    bool FilterNewline = false;

    static TCSVDBFormat Read(const Ref<IInstanceData>& iInstance);
};
