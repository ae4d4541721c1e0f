#pragma once
// Positions in script sources and the messages the compiler reports against them.

#include <string>
#include <vector>

namespace pascalscript {

// A place in a source: the file (0 is the main script, others are includes in the
// order they were first read), the row and the column, both counted from 1.
struct TSourcePos {
    int File = 0;
    int Row = 0;
    int Col = 0;
};

struct TDiagnostic {
    TSourcePos Pos;
    std::string FileName; // empty for the main script
    std::string Message;

    // "(row,col) message", or "file(row,col) message" inside an include.
    std::string ToString() const;
};

using TDiagnostics = std::vector<TDiagnostic>;

} // namespace pascalscript
