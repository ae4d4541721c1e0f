#pragma once

// One configuration category in memory: an in-memory ini file that remembers whether it
// has changed since it was read or last written, and writes itself back when it is freed
// while changed. Writing a string, erasing a section and deleting a key mark it changed.
// Owned and guarded by the configuration store; never handed out.

#include "core/MemIniFile.h"

class TAutoSaveMemIniFile : public TMemIniFile {
public:
    // Reads iFileName when it exists, else starts empty.
    explicit TAutoSaveMemIniFile(const QString& iFileName);
    // Writes the file when it has changed; a failure here is reported with qWarning, as a
    // destructor cannot raise. Callers that must see the failure call Flush first.
    ~TAutoSaveMemIniFile() override;

    void WriteString(const QString& iSection, const QString& iKey, const QString& iValue) override;
    bool EraseSection(const QString& iSection) override;
    bool DeleteKey(const QString& iSection, const QString& iKey) override;

    bool Changed() const { return fChanged; }
    // Forgets the changes, so that freeing the object writes nothing.
    void DiscardChanges() { fChanged = false; }
    // Writes the file when it has changed and clears the flag; raises EIniFileError and keeps
    // the flag when the write fails.
    void Flush();

private:
    bool fChanged = false;
};
