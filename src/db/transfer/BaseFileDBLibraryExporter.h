#pragma once

// TBaseFileDBLibraryExporter: the base of the library exporters that write one file. Its
// question is the file to write (through the installed transfer questions), with the
// class's file filter and default extension and the last export's file proposed; the
// export keeps the settings for the run and hands the descendant the file of "Filename".
//
// Threads: one export at a time per object.

#include "db/transfer/DBLibraryExporterIntf.h"

#include "playlist/storage/BaseFileStorage.h"

class TBaseFileDBLibraryExporter : public TBaseFileStorage, public virtual IDBLibraryExporter {
public:
    static const TClassInfo& ClassInfo();

    using TBaseFileStorage::TBaseFileStorage;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    bool SetupInteractive(const Ref<IStrings>& ioSettings) override;
    void ExportItems(const Ref<IDBAccess>& iDatabase, const Ref<IPersistentArray>& iItems,
        const Ref<IStrings>& iSettings, const Ref<IProgressIndicator>& iProgress) override;

    // The save dialog's filter of the class: "caption|pattern|" per extension.
    static QString SaveDialogFilter(const TClassInfo& iClass, const QString& iDescription);

protected:
    ~TBaseFileDBLibraryExporter() override = default;

    // Writes the items to iFilename; fSettings holds the run's settings.
    virtual void DoExportItems(const Ref<IDBAccess>& iDatabase, const Ref<IPersistentArray>& iItems,
        const Ref<IProgressIndicator>& iProgress, const QString& iFilename)
        = 0;

    Ref<IStrings> fSettings;
};
