#pragma once

// A library exporter: writes items of the music library, in the order given, to a file of
// another program's import format. The database program offers every registered one: it
// lets the exporter ask the user first (through the installed transfer questions), keeps
// the settings it answers with and then has it export.
//
// Threads: one export at a time per object.

#include "core/Interface.h"

#include <QList>
#include <QString>

class IDBAccess;
class IPlaylistItem;
class IStrings;

class IDBLibraryExporter : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{6A1C9E34-2B7D-4F58-9E03-C4D8A51B7E26}");

    // The file's extension, without the dot.
    virtual QString GetDefaultExtension() = 0;
    // Asks the user for what the export needs and stores it in ioSettings ("Filename": the
    // file it writes, proposed from the last export's); False: cancelled, ioSettings as it
    // was.
    virtual bool SetupInteractive(const Ref<IStrings>& ioSettings) = 0;
    // Writes the items to iFilename, replacing it whole or leaving it as it was; a file
    // error raises.
    virtual void ExportItems(const Ref<IDBAccess>& iDatabase,
        const QList<Ref<IPlaylistItem>>& iItems, const QString& iFilename)
        = 0;
};
