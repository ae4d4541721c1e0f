#pragma once

// A library exporter: writes items of the music library to a file of another program's
// import format. The database program offers every class registered under this interface:
// it lets the exporter ask the user first (through the installed transfer questions),
// keeps the settings it answers with (per database, in the user's preferences) and then
// has it export. The class (IFileStorageClass) names the file's extensions.
//
// Threads: one export at a time per object.

#include "core/UpdateObjectIntf.h"

class IDBAccess;
class IPersistentArray;
class IProgressIndicator;
class IStrings;

class IDBLibraryExporter : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{6A1C9E34-2B7D-4F58-9E03-C4D8A51B7E26}");

    // Asks the user for what the export needs and stores it in ioSettings ("Filename": the
    // file it writes, proposed from the last export's); False: cancelled, ioSettings as it
    // was.
    virtual bool SetupInteractive(const Ref<IStrings>& ioSettings) = 0;
    // Writes iItems (item records as the database answers them) with the settings, to the
    // file of "Filename", replacing it whole or leaving it as it was. An item the format
    // cannot write and a file error raise. iProgress may be null.
    virtual void ExportItems(const Ref<IDBAccess>& iDatabase, const Ref<IPersistentArray>& iItems,
        const Ref<IStrings>& iSettings, const Ref<IProgressIndicator>& iProgress)
        = 0;
};
