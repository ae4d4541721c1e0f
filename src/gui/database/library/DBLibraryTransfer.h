#pragma once

// TDBLibraryTransfer: the library's import and export through every registered library
// importer and exporter class. An export chooses its exporter ("Select Export Format", the
// one used last preselected) and lets it ask for its settings, which are kept per database
// in the preferences section "DBMainExport <database ID>" ("Class" the exporter's class
// ID; another exporter starts with empty settings); then it writes the whole library, the
// rows of the item list or its selection under a progress window. The import offers every
// importer's file filters in one open dialog (the filter index kept in "ImportDatabase"),
// reads the file under a progress window, shows the import preview and saves what it
// accepts: the changed items updated, the new ones added to the chosen folder as the
// chosen type. Main thread only.

#include "core/Interface.h"

#include <QList>
#include <QPointer>
#include <QString>

class IDBAccess;
class IDBLibraryExporter;
class IDBLibraryImporter;
class IFactoryClass;
class IInstanceData;
class IPersistentArray;
class IStrings;
class QWidget;
class TDBItemTreeView;

class TDBLibraryTransfer {
public:
    TDBLibraryTransfer(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IDBAccess>& iAccess, TDBItemTreeView* iItemList);
    ~TDBLibraryTransfer();
    TDBLibraryTransfer(const TDBLibraryTransfer&) = delete;
    TDBLibraryTransfer& operator=(const TDBLibraryTransfer&) = delete;

    void ExportEntireLibrary();
    void ExportCurrentView();
    void ExportSelection();
    // "Import..."
    void Import();

    bool SelectLibraryExporter(Ref<IDBLibraryExporter>& oExporter, Ref<IStrings>& oSettings);
    bool SelectLibraryImporter(
        const QString& iTitle, Ref<IDBLibraryImporter>& oImporter, QString& oFilename);

    // The preferences section of the exporter settings.
    QString ExportSection() const;
    // One "description|mask|" per filter of each class, and the class of each filter.
    struct TImportFilters {
        QString Filter;
        QList<Ref<IFactoryClass>> Classes;
        QStringList Masks;
    };
    static TImportFilters ImportFilters(const QList<Ref<IFactoryClass>>& iClasses);

private:
    void ExportItems(const Ref<IPersistentArray>& iItems, const QString& iTitle);
    // The rows exported, or iNone said when there are none.
    void ExportRows(const Ref<IPersistentArray>& iItems, const QString& iNone);

    QPointer<QWidget> fOwner;
    Ref<IInstanceData> fInstance;
    Ref<IDBAccess> fAccess;
    QPointer<TDBItemTreeView> fItemList;
};
