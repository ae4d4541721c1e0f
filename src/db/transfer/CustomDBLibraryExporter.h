#pragma once

// TCustomDBLibraryExporter ("CustomText", "Text file (custom format)"): one line per item,
// the item text template the user types at export time expanded for the item; the
// template is the export setting "Format", asked after the file with the earlier
// templates offered (history "CustomDBTextExport"). Written in the legacy code page.
//
// Threads: one export at a time per object.

#include "db/transfer/LineBasedDBLibraryExporter.h"

class TCustomDBLibraryExporter : public TLineBasedDBLibraryExporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedDBLibraryExporter::TLineBasedDBLibraryExporter;

    bool SetupInteractive(const Ref<IStrings>& ioSettings) override;

protected:
    ~TCustomDBLibraryExporter() override = default;

    QString DoGenerateLine(
        const Ref<IDBAccess>& iDatabase, const Ref<IPlaylistItem>& iItem) override;
};
