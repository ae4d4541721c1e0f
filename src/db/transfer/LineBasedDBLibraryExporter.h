#pragma once

// TLineBasedDBLibraryExporter: the base of the library exporters that write one line per
// item: the header lines (none unless a descendant adds them), then DoGenerateLine of each
// item in order, saved in the legacy code page with CR LF line ends through a temporary
// file renamed into place. Its question is the file to write, with the class's description
// and extension as the filter.
//
// Threads: one export at a time per object.

#include "db/transfer/DBLibraryExporterIntf.h"

#include "core/InstanceObject.h"

#include <QStringList>

class TLineBasedDBLibraryExporter : public TInstanceObject, public virtual IDBLibraryExporter {
public:
    static const TClassInfo& ClassInfo();

    using TInstanceObject::TInstanceObject;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetDefaultExtension() override { return QStringLiteral("txt"); }
    bool SetupInteractive(const Ref<IStrings>& ioSettings) override;
    void ExportItems(const Ref<IDBAccess>& iDatabase, const QList<Ref<IPlaylistItem>>& iItems,
        const QString& iFilename) override;

    // The ID the scheduler knows the item by: its external ID when the database uses
    // them, else its database ID.
    static QString ItemID(const Ref<IDBAccess>& iDatabase, const Ref<IPlaylistItem>& iItem);

protected:
    ~TLineBasedDBLibraryExporter() override = default;

    virtual void DoGenerateHeader(QStringList& ioLines) { }
    virtual QString DoGenerateLine(const Ref<IDBAccess>& iDatabase, const Ref<IPlaylistItem>& iItem)
        = 0;
};
