/*
 * Moves playlist items between the library database and files through exporter and importer
 * classes found in the instance's factory. An export first settles the class and its settings,
 * then hands the items to the exporter under a progress window. An import runs in strict order:
 * choose the file, read it into one list of changed and one of new items, let the preview decide,
 * then save. Leaving the dialogs or the preview early ends the operation before the saving step.
 * The last choices are kept in the configuration and offered again next time.
 */
#include "gui/database/library/DBLibraryTransfer.h"

#include "gui/database/common/DBItemTreeView.h"
#include "gui/database/dialogs/DBImportPreviewForm.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/ProgressFormIndicator.h"
#include "gui/framework/SelectSingleItemForm.h"

#include "db/intf/DBAccessIntf.h"
#include "db/transfer/DBLibraryExporterIntf.h"
#include "db/transfer/DBLibraryImporterIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "playlist/intf/PlaylistStorageIntf.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceObjectIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QFileInfo>

namespace {

const QString kTransferPreferences = QStringLiteral("preferences");

} // namespace

TDBLibraryTransfer::TDBLibraryTransfer(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IDBAccess>& iAccess, TDBItemTreeView* iItemList)
    : fOwner(iOwner)
    , fInstance(iInstance)
    , fAccess(iAccess)
    , fItemList(iItemList)
{
}

TDBLibraryTransfer::~TDBLibraryTransfer() = default;

// The database ID is part of the name, so two databases remember their exporter and its settings
// separately.
QString TDBLibraryTransfer::ExportSection() const
{
    return QStringLiteral("DBMainExport ") + fAccess->GetDatabaseID();
}

// Returns true only with both out parameters set; on false they are left as they were.
bool TDBLibraryTransfer::SelectLibraryExporter(
    Ref<IDBLibraryExporter>& oExporter, Ref<IStrings>& oSettings)
{
    const Ref<IConfiguration> config = fInstance->GetConfig();
    // A working copy: the stored section stays untouched until the exporter's own dialog has been
    // accepted. Without a stored section the settings start empty.
    Ref<IStrings> settings = CreateStrings();
    if (const Ref<IConfigValues> stored
        = config->ReadSectionValues(kTransferPreferences, ExportSection()))
        settings->Assign(Ref<IStrings>(stored));
    const QString storedClass = settings->GetValue(QStringLiteral("Class"));
    const QList<Ref<IFactoryClass>> classes
        = fInstance->GetFactory()->GetClasses(IDBLibraryExporter::IID);
    QStringList names;
    // Stays -1 when no exporter has been used yet or the stored class is no longer registered, so
    // no row is matched.
    int preselected = -1;
    for (int i = 0; i < classes.size(); ++i) {
        names.append(classes[i]->GetClassDescription());
        if (classes[i]->GetClassID() == storedClass)
            preselected = i;
    }
    int chosen = -1;
    if (!SelectSingleItem(_("Select Export Format"), names, chosen, preselected, fOwner)
        || chosen < 0 || chosen >= classes.size())
        return false;
    const Ref<IFactoryClass> exporterClass = classes[chosen];
    // The stored values belong to the exporter used before and mean nothing to another class, so
    // they are dropped. The same class gets its old settings back as defaults.
    if (exporterClass->GetClassID() != storedClass)
        settings->Clear();
    // The class ID is this method's own entry, so it is blanked while the exporter works on the
    // settings and put back before they are saved.
    settings->SetValue(QStringLiteral("Class"), QString());
    const Ref<IDBLibraryExporter> exporter
        = Supports<IDBLibraryExporter>(exporterClass->CreateInstance(fInstance));
    // An object without the exporter interface and a setup that is not completed both end here,
    // before anything is written to the configuration.
    if (!exporter || !exporter->SetupInteractive(settings))
        return false;
    settings->SetValue(QStringLiteral("Class"), exporterClass->GetClassID());
    config->WriteSectionValues(kTransferPreferences, ExportSection(), settings);
    oExporter = exporter;
    oSettings = settings;
    return true;
}

void TDBLibraryTransfer::ExportItems(const Ref<IPersistentArray>& iItems, const QString& iTitle)
{
    Ref<IDBLibraryExporter> exporter;
    Ref<IStrings> settings;
    if (!SelectLibraryExporter(exporter, settings))
        return;
    TProgressFormIndicator progress(fInstance, iTitle, true, acNoErrors, fOwner);
    progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
        exporter->ExportItems(fAccess, iItems, settings, iProgress);
    });
}

void TDBLibraryTransfer::ExportEntireLibrary()
{
    Ref<IDBLibraryExporter> exporter;
    Ref<IStrings> settings;
    if (!SelectLibraryExporter(exporter, settings))
        return;
    TProgressFormIndicator progress(fInstance, _("Export Library"), true, acNever, fOwner);
    progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
        // The count of 2 matches the two indicators created below, one for fetching and one for
        // exporting, so each phase has its own step.
        const Ref<IProgressIndicatorAccess> steps = iProgress->StartProgressWithCount(2, rmNone);
        const Ref<IProgressIndicator> fetching
            = steps->CreateProgressIndicator(_("Fetching list..."), true, acNever);
        const Ref<IPersistentArray> items = fAccess->GetPlaylistItemDataAll(false, fetching.get());
        const Ref<IProgressIndicator> exporting
            = steps->CreateProgressIndicator(_("Exporting..."), true, acNever);
        exporter->ExportItems(fAccess, items, settings, exporting);
    });
}

void TDBLibraryTransfer::ExportCurrentView()
{
    ExportRows(fItemList->GetAllItemData(), _("There are no items in the current view."));
}

void TDBLibraryTransfer::ExportSelection()
{
    ExportRows(
        fItemList->GetSelectedItemData(), _("There are no selected items in the current view."));
}

void TDBLibraryTransfer::ExportRows(const Ref<IPersistentArray>& iItems, const QString& iNone)
{
    // No list and an empty list are treated alike, and the user is told before being asked for a
    // format.
    if (!iItems || iItems->GetCount() == 0) {
        ShowInformation(iNone);
        return;
    }
    ExportItems(iItems, _("Exporting..."));
}

// Classes and Masks run in parallel, one entry per filter and not per class. A class with two
// filters followed by a class with one gives three entries, the first class standing twice, so the
// dialog's filter 3 is Classes[2], the second class. Classes that offer no file filter are left
// out.
TDBLibraryTransfer::TImportFilters TDBLibraryTransfer::ImportFilters(
    const QList<Ref<IFactoryClass>>& iClasses)
{
    TImportFilters filters;
    for (const Ref<IFactoryClass>& importerClass : iClasses) {
        const Ref<IFileStorageClass> storage = Supports<IFileStorageClass>(importerClass);
        const Ref<IStrings> entries = storage ? storage->GetFileFilter() : nullptr;
        for (int i = 0; entries && i < entries->GetCount(); ++i) {
            filters.Filter += entries->GetName(i) + u'|' + entries->GetValueFromIndex(i) + u'|';
            filters.Classes.append(importerClass);
            filters.Masks.append(entries->GetValueFromIndex(i));
        }
    }
    return filters;
}

bool TDBLibraryTransfer::SelectLibraryImporter(
    const QString& iTitle, Ref<IDBLibraryImporter>& oImporter, QString& oFilename)
{
    const TImportFilters filters
        = ImportFilters(fInstance->GetFactory()->GetClasses(IDBLibraryImporter::IID));
    // Going on without filters would read Masks out of range below, so the import ends with an
    // exception here.
    if (filters.Classes.isEmpty())
        throw Exception(_("There aren't any database import filters available."));
    const Ref<IConfiguration> config = fInstance->GetConfig();
    const QString section = QStringLiteral("ImportDatabase");
    int index
        = config->ReadInteger(kTransferPreferences, section, QStringLiteral("FilterIndex"), 1);
    // The dialog counts filters from 1. A stored index can be too high once fewer filters are
    // registered: 5 with only three filters becomes 1.
    if (index < 1 || index > filters.Classes.size())
        index = 1;
    TFileDialogRequest request;
    request.Title = iTitle;
    request.Folder = DefaultDialogFolder(fInstance, ddImportDatabase);
    request.Filter = filters.Filter;
    request.FilterIndex = index;
    // The mask "*.xml" gives the suffix "xml".
    request.DefaultSuffix = QFileInfo(filters.Masks[index - 1]).suffix();
    const TFileDialogResult result = RunFileDialog(request);
    if (!result.Accepted || result.Files.isEmpty())
        return false;
    // An index outside the list falls back to the one the dialog was opened with, so chosen - 1 is
    // valid for Classes below.
    const int chosen = result.FilterIndex >= 1 && result.FilterIndex <= filters.Classes.size()
        ? result.FilterIndex
        : index;
    config->WriteInteger(kTransferPreferences, section, QStringLiteral("FilterIndex"), chosen);
    oImporter
        = Supports<IDBLibraryImporter>(filters.Classes[chosen - 1]->CreateInstance(fInstance));
    oFilename = result.Files.first();
    // False as well when the created object is no importer, although the file name has been set by
    // then; callers must go by the result.
    return static_cast<bool>(oImporter);
}

void TDBLibraryTransfer::Import()
{
    Ref<IDBLibraryImporter> importer;
    QString filename;
    if (!SelectLibraryImporter(_("Import Files"), importer, filename))
        return;
    const Ref<IFactory> factory = fInstance->GetFactory();
    // The importer fills both lists: modified is saved as updates of existing items, added as new
    // items.
    const Ref<IPlaylist> modified = factory->CreatePlaylist();
    const Ref<IPlaylist> added = factory->CreatePlaylist();
    {
        TProgressFormIndicator reading(fInstance, _("Import Items"), true, acNoErrors, fOwner);
        // When the reading does not complete, the import ends here without a preview, so partly
        // filled lists are not saved.
        if (!reading.Run([&](const Ref<IProgressIndicator>& iProgress) {
                importer->ImportFile(fAccess, filename, modified, added, iProgress);
            }))
            return;
    }
    bool addNew = false;
    int addType = 0;
    QString addFolder;
    {
        // The answers are copied out because the form is gone at the end of this block, before
        // saving begins.
        TDBImportPreviewForm preview(fOwner, fInstance, fAccess, modified, added);
        if (!preview.ShowModal())
            return;
        addNew = preview.GetAddNew();
        addType = preview.GetAddType();
        addFolder = preview.GetAddFolder();
    }
    // Must equal the number of StepIt calls below. With 4 changed and 3 new items it is 7 when new
    // ones are added, else 4.
    const int count = modified->GetCount() + (addNew ? added->GetCount() : 0);
    TProgressFormIndicator saving(fInstance, _("Saving..."), false, acNoErrors, fOwner);
    // The guarded pointer turns null if the list is destroyed in the meantime; the reload is then
    // skipped.
    const auto reload = [this] {
        if (fItemList)
            fItemList->Reload();
    };
    try {
        saving.Run([&](const Ref<IProgressIndicator>& iProgress) {
            const Ref<ISimpleProgressIndicatorAccess> steps
                = iProgress->StartSimpleProgress(count, rmNumber);
            const Ref<IBaseProgressIndicatorAccess> current
                = Supports<IBaseProgressIndicatorAccess>(steps);
            // Titles are a extra: if the indicator cannot show a current item, the steps are still
            // counted.
            const auto show = [&current](const QString& iTitle) {
                if (current)
                    current->SetCurrentItem(iTitle);
            };
            for (int i = 0; i < modified->GetCount(); ++i) {
                const Ref<IPlaylistItem> item = modified->GetItem(i);
                show(item->GetTitle());
                fAccess->UpdatePlaylistItem(item);
                steps->StepIt();
            }
            if (!addNew)
                return;
            for (int i = 0; i < added->GetCount(); ++i) {
                // A copy is changed and saved, so setting the type leaves the item in the added
                // list as it was read.
                const Ref<IPlaylistItem> item = Supports<IPlaylistItem>(added->GetItem(i)->Clone());
                show(item->GetTitle());
                // Type 0 keeps the type the item was imported with.
                if (addType > 0)
                    item->SetItemType(TPlaylistItemType(addType));
                fAccess->AddPlaylistItem(item, addFolder);
                steps->StepIt();
            }
        });
    } catch (...) {
        // Items saved before the failure may already be in the database, so the list is refreshed
        // before the exception goes on to the caller.
        reload();
        throw;
    }
    reload();
}
