/*
 * Turns an XML export of songs or links into playlist items and hands the new and the changed ones
 * to callbacks. ImportWithCallback does the work for both formats; the virtual Links decides which
 * records are selected and how type, artist and title are filled. A record's file name is looked
 * up in the database first: a hit is cloned and edited, a miss must pass TDBImportedFilenames
 * before a file item is made. The fixed fields are set next, then the attributes mapped in the
 * configuration, and last the item is reported.
 */
#include "db/transfer/GSelectorDBImporters.h"

#include "db/transfer/DBImportedFilenames.h"

#include "db/intf/DBAccessIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "playlist/storage/StorageAttributes.h"

#include "core/ClassAttributes.h"
#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/DummyProgressIndicator.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"

namespace {

// Binds the prefixes used in the XPaths below. The configured XPaths run against the same
// document, so they can use these prefixes too. XPath compares the namespace names, not the
// prefixes, so a file may spell its own prefixes differently.
const char* const kGSelectorNamespaces = "xmlns:gs_pe=\"PEContentSchemaGS\" "
                                         "xmlns:gs_sl=\"SLContentSchemaGS\" "
                                         "xmlns:gs_g=\"GlobalSettingsSchemaGS\" "
                                         "xmlns:gs_s=\"SongSchemaGS\" "
                                         "xmlns:gs_l=\"LinkSchemaGS\" "
                                         "xmlns:gs_b=\"BreakSchemaGS\" "
                                         "xmlns:gs_st=\"StationSchemaGS\" "
                                         "xmlns:gs_n=\"NoteSchemaGS\" "
                                         "xmlns:gs_err=\"OperationStatusSchemaGS\" "
                                         "xmlns:gs_sch=\"ScheduleSchemaGS\" "
                                         "xmlns:gs_spot=\"SpotSchemaGS\" "
                                         "xmlns:gs_control=\"ControlSchemaGS\" "
                                         "xmlns:gs_pol=\"PolicySchemaGS\" "
                                         "xmlns:gs_syncpol=\"SynchronizationPolicySchemaGS\" "
                                         "xmlns:gs_root=\"GSelectorSchemaGS\"";

// The text of a node: an attribute's value, an element's single text (empty without
// content); false for an element of mixed content, which maps to nothing.
bool GSelectorNodeText(const Ref<ISXMLNode>& iNode, QString& oText)
{
    // When GetNodeText throws, oText keeps its former value, and the caller skips the mapping
    // instead of ending the import.
    try {
        oText = iNode->GetNodeText();
        return true;
    } catch (const Exception&) {
        return false;
    }
}

} // namespace

const TClassInfo& TBaseGSelectorDBImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseGSelectorDBImporter, TBaseDBImporter>("TBaseGSelectorDBImporter");
    return sInfo;
}

// Handles the records one after the other. A record without a media element, without a file name
// or with a refused file name is skipped, but still counts as a progress step, because the total
// was fixed from all the records. An exception ends the import; items already handed to a callback
// are not taken back.
void TBaseGSelectorDBImporter::ImportWithCallback(const Ref<IDBAccess>& iDatabase,
    const QString& iFilename, const TItemCallback& iCallbackModified,
    const TItemCallback& iCallbackNew, const Ref<IProgressIndicator>& iProgress)
{
    Ref<IProgressIndicator> progress = iProgress;
    EnsureProgressIndicator(progress);
    // Stays null without a configuration; the mapping loop then runs zero times.
    Ref<IStrings> map;
    if (const Ref<IConfiguration> config = InstanceConfig(fInstance))
        map = config->ReadSectionValues(
            QStringLiteral("Quorvane"), QStringLiteral("GSelectorImportAttributes"));

    const Ref<ISXMLDocument> document = CreateXMLDocFromFile(iFilename);
    // Has to come before the first SelectNodes, whose paths use the prefixes.
    document->SetSelectionNamespaces(QLatin1String(kGSelectorNamespaces));
    const bool links = Links();
    const Ref<ISXMLNode> root = document->GetDocumentElement();
    const Ref<ISXMLNodeList> records = root
        ? root->SelectNodes(links ? QStringLiteral("/gs_root:GSelector/gs_l:Link")
                                  : QStringLiteral("/gs_root:GSelector/gs_s:Song"))
        : nullptr;
    // A document without a root or without matching records gives 0, and the import ends without
    // calling a callback.
    const int count = records ? records->GetCount() : 0;
    const Ref<ISimpleProgressIndicatorAccess> steps
        = progress->StartSimpleProgress(count, rmNumber);
    // Null when the indicator shows no texts, hence the test before each SetCurrentItem.
    const Ref<IBaseProgressIndicatorAccess> texts = Supports<IBaseProgressIndicatorAccess>(steps);
    TDBImportedFilenames filenames(iDatabase);
    const Ref<IFactory> factory = fInstance->GetFactory();

    for (int r = 0; r < count; ++r) {
        const Ref<ISXMLNode> record = records->GetItem(r);
        const Ref<ISXMLNode> media = record->SelectNode(QStringLiteral("gs_pe:Media"));
        if (!media) {
            steps->StepIt();
            continue;
        }
        const QString filename = media->GetAttribute(QStringLiteral("fileName"));
        if (texts)
            texts->SetCurrentItem(filename);
        if (filename.isEmpty()) {
            steps->StepIt();
            continue;
        }
        Ref<IPlaylistItem> stored = iDatabase ? iDatabase->ReverseLookup(filename) : nullptr;
        Ref<IPlaylistItem> item;
        if (stored) {
            // The edits go to a clone, so that stored keeps the library's state for the comparison
            // at the end of the loop.
            item = Supports<IPlaylistItem>(stored->Clone());
        } else {
            QString accepted;
            QString reason;
            // Only a file new to the library is checked here; accepted, not the record's own text,
            // is the name the item is created with.
            if (!filenames.Accept(filename, accepted, reason)) {
                AddWarning(reason);
                if (texts)
                    texts->SetCurrentItem(reason);
                steps->StepIt();
                continue;
            }
            TFileImportTasks tasks = factory->GetDefaultImportTasks();
            // Changes this record's own set of tasks; the other default tasks still run.
            tasks.Exclude(fitAutoSaveQMD);
            item = Supports<IPlaylistItem>(factory->CreateFilePlaylistItem(accepted, tasks));
            // A new item carries neither a database nor a database ID when the callback gets it.
            item->SetDatabase(QString());
            item->SetDatabaseID(QString());
        }

        item->SetExternalID(media->GetAttribute(QStringLiteral("ID")));
        // A link becomes a jingle with an empty artist, even if the stored item had another type
        // or an artist. A song keeps the type its item already has. Where the record has no title
        // or artist element, the item's present text stays.
        if (links) {
            item->SetItemType(pitJingle);
            item->SetArtist(QString());
            if (const Ref<ISXMLNode> title = record->SelectNode(QStringLiteral("gs_l:Title")))
                item->SetTitle(title->GetAttribute(QStringLiteral("name")));
        } else {
            if (const Ref<ISXMLNode> artist = record->SelectNode(QStringLiteral("gs_s:Artist")))
                item->SetArtist(artist->GetAttribute(QStringLiteral("name")));
            if (const Ref<ISXMLNode> title = record->SelectNode(QStringLiteral("gs_s:Title")))
                item->SetTitle(title->GetAttribute(QStringLiteral("name")));
        }
        if (item->IsCueable()) {
            // Pairs each media attribute with the cue it sets. The five cues are written together
            // for a cueable item, replacing the stored ones; other cue types are left alone.
            const struct {
                const char* Attribute;
                TCuePositionType Type;
            } cues[] = { { "intro1", ptRamp1 }, { "intro2", ptRamp2 }, { "intro3", ptRamp3 },
                { "hookStart", ptHookIn }, { "hookEnd", ptHookFade } };
            for (const auto& cue : cues)
                item->SetCuePosition(
                    cue.Type, ParseTimeValue(media->GetAttribute(QLatin1String(cue.Attribute))));
        }
        item->SetEndType(media->GetAttribute(QStringLiteral("ending")));

        const int entries = map ? map->GetCount() : 0;
        // Each entry's name is the attribute to set and its value the XPath, relative to the
        // record. For example, Genre=gs_s:Artist/@name stores the artist's name as the attribute
        // Genre. A path that finds nothing leaves the attribute unchanged, while an empty element
        // sets it to an empty text.
        for (int e = 0; e < entries; ++e) {
            const QString name = map->GetName(e);
            const Ref<ISXMLNode> node = record->SelectNode(map->GetValueFromIndex(e));
            QString text;
            if (!node || !GSelectorNodeText(node, text))
                continue;
            if (name == QLatin1String("$ICONFILENAME")) {
                // The icon is a file this computer reads: it must lie in the storages too.
                QString icon;
                QString reason;
                // An empty text skips the check and leaves icon empty, which removes the item's
                // icon; a refused name keeps the icon it had.
                if (!text.isEmpty() && !filenames.Accept(text, icon, reason)) {
                    AddWarning(reason);
                    continue;
                }
                item->SetIconFilename(icon);
                // Drops the image data held for the former icon, so that it cannot remain beside
                // the new file name.
                item->SetIconData(QByteArray());
            } else {
                item->GetAttributes()->SetValue(name, text);
            }
        }

        // A new item is reported in every case, a stored one only if the record changed something,
        // so importing the same file twice does not report unchanged items as modified.
        if (!stored)
            iCallbackNew(item);
        else if (!item->Equals(stored))
            iCallbackModified(item);
        steps->StepIt();
    }
}

const TClassInfo& TGSelectorDBImporter::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TGSelectorDBImporter, TBaseGSelectorDBImporter>(
        "TGSelectorDBImporter",
        Attributes(ClassIDAttribute("GSelector"), ClassDescriptionAttribute("GSelector Song XML"),
            SupportsExtensionAttribute("xml")));
    return sInfo;
}

const TClassInfo& TGSelectorLinkDBImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TGSelectorLinkDBImporter, TBaseGSelectorDBImporter>(
            "TGSelectorLinkDBImporter",
            Attributes(ClassIDAttribute("GSelectorLink"),
                ClassDescriptionAttribute("GSelector Link XML"),
                SupportsExtensionAttribute("xml")));
    return sInfo;
}
