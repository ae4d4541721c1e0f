/*
 * Writes a message as one line; an empty FileName leaves the bracketed position first.
 */
#include "platform/pascalscript/Diagnostic.h"

namespace pascalscript {

std::string TDiagnostic::ToString() const
{
    return FileName + "(" + std::to_string(Pos.Row) + "," + std::to_string(Pos.Col) + ") "
        + Message;
}

} // namespace pascalscript
