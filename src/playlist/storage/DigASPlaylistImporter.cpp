/*
 * Reads a show from XML in one of two layouts, chosen by the exact spelling of the document
 * element. The "Show" layout fills each item field by field from the element's texts, with helpers
 * that turn bad numbers into 0. The "SHOW" layout leaves the file item to the factory and then
 * overlays title, author and link option. Either way the items are appended to the same playlist
 * inside one update scope.
 */
#include "playlist/storage/DigASPlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/SimpleXMLIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

namespace {

// Empty or malformed text counts as 0, so callers cannot tell it from a real zero. The whole text
// must be an integer: " 1500 " gives 1500, "1.5" gives 0.
qlonglong IntegerOf(const QString& iText)
{
    bool ok = false;
    const qlonglong value = iText.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

// Accepts a comma or a point as the decimal separator: "-3,5" gives -3.5. With a thousands
// separator the text fails to convert, as "1.234,5" becomes "1.234.5", and the result is 0.
double DecimalOf(QString iText)
{
    bool ok = false;
    const double value = iText.trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? value : 0;
}

// The comparison is exact, case included, so "music" ends as pitUnknown just like a class that is
// not listed.
TPlaylistItemType ItemTypeOfClass(const QString& iClass)
{
    if (iClass == QLatin1String("News"))
        return pitNews;
    if (iClass == QLatin1String("Music"))
        return pitMusic;
    if (iClass == QLatin1String("Commercial"))
        return pitAdvertising;
    if (iClass == QLatin1String("Cart"))
        return pitJingle;
    if (iClass == QLatin1String("Magazine"))
        return pitShow;
    if (iClass == QLatin1String("Promotion"))
        return pitPromo;
    return pitUnknown;
}

} // namespace

const TClassInfo& TDigASPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TDigASPlaylistImporter, TBasePlaylistImporter>("TDigASPlaylistImporter",
            Attributes(ClassIDAttribute("DigAS"), ClassDescriptionAttribute("DigAS Show"),
                SupportsExtensionAttribute("xml")));
    return sInfo;
}

Ref<IPlaylist> TDigASPlaylistImporter::DoLoadPlaylist(const QString& iFilename,
    const Ref<IItemLookup>&, TFileImportTasks iFileImportTasks, const Ref<IProgressIndicator>&)
{
    const Ref<ISXMLDocument> document = CreateXMLDocFromFile(iFilename);
    const Ref<ISXMLNode> root = document->GetDocumentElement();
    // A document without a root element gets an empty name and is refused below with the same
    // message as a wrong one.
    const QString rootName = root ? root->GetNodeName() : QString();
    if (rootName != QLatin1String("Show") && rootName != QLatin1String("SHOW"))
        throw Exception(_("Not a valid DigAS Show file. Invalid start tag \"%1\"").arg(rootName));

    const Ref<IFactory> factory = InstanceFactory(fInstance);
    Ref<IPlaylist> result = NewPlaylist();
    TUpdateScope update(result.get());
    if (rootName == QLatin1String("Show")) {
        const Ref<ISXMLNodeList> tracks = root->SelectNodes(QStringLiteral("/Show/Track"));
        for (int t = 0; t < tracks->GetCount(); ++t) {
            const Ref<ISXMLNode> track = tracks->GetItem(t);
            // A number that cannot be read counts as 0, so such a track is kept.
            if (IntegerOf(track->GetChildNodeText(QStringLiteral("Number"))) > 999)
                continue;
            const Ref<ISXMLNodeList> elements = track->SelectNodes(QStringLiteral("Element"));
            for (int e = 0; e < elements->GetCount(); ++e) {
                const Ref<ISXMLNode> element = elements->GetItem(e);
                auto text = [&](const char* iName) {
                    return element->GetChildNodeText(QLatin1String(iName));
                };
                auto number = [&](const char* iName) { return IntegerOf(text(iName)); };
                Ref<IPlaylistItem> item;
                // A dummy gets only its duration here; title and item type are set after the
                // branches for both kinds.
                if (text("MediaType") != QLatin1String("Audio")) {
                    item = factory->CreateDummyPlaylistItem();
                    item->SetDuration(number("Time_Duration") / 1000.0);
                } else {
                    QString file;
                    // Stops at the first name that is not empty. If all 256 are empty, the file
                    // item is still created, with an empty name, so the element keeps its place in
                    // the show.
                    for (int i = 0; i <= 255 && file.isEmpty(); ++i)
                        file = element->GetChildNodeText(QStringLiteral("File_Filename%1").arg(i));
                    item = Supports<IPlaylistItem>(factory->CreateFilePlaylistItem(file, {}));
                    item->SetArtist(text("Music_Performer"));
                    // Milliseconds to seconds: 215500 gives 215.5.
                    const double duration = number("Time_Duration") / 1000.0;
                    item->SetDuration(duration);
                    const double cueIn = number("Fade_MarkIn") / 1000.0;
                    const double cueOut = number("Fade_MarkOut") / 1000.0;
                    // Both cue marks are set even when they are 0, unlike the fades and the link
                    // below, which are left alone at 0.
                    item->SetCuePosition(ptCueIn, cueIn);
                    item->SetCuePosition(ptCueOut, cueOut);
                    // The fades and the link are whole seconds.
                    if (const qlonglong fade = number("Fade_FadeIn"); fade > 0)
                        item->SetCuePosition(ptFadeIn, cueIn + fade);
                    // Counted back from the cue-out, or from the duration when there is no
                    // cue-out: with a duration of 200 and a fade of 5 the point is 195, with a
                    // cue-out at 180 it is 175.
                    if (const qlonglong fade = number("Fade_FadeOut"); fade > 0)
                        item->SetCuePosition(ptFadeOut, (cueOut > 0 ? cueOut : duration) - fade);
                    // Negative values count too and put the start of the next item behind the end:
                    // cue-out 180 and link -2 give 182.
                    if (const qlonglong link = number("Fade_LinkOut"); link != 0)
                        item->SetCuePosition(ptStartNext, (cueOut > 0 ? cueOut : duration) - link);
                    // From here on the marks are in milliseconds again and are taken as positions
                    // as they stand, without adding the cue-in.
                    item->SetCuePosition(ptRamp1, number("Fade_Intro") / 1000.0);
                    item->SetCuePosition(ptRamp2, number("Fade_Intro2") / 1000.0);
                    item->SetCuePosition(ptOutro, number("Fade_Outro") / 1000.0);
                    item->SetCuePosition(ptHookIn, number("Fade_HookIn") / 1000.0);
                    item->SetCuePosition(ptHookOut, number("Fade_HookOut") / 1000.0);
                    item->SetAmplification(DecimalOf(text("Fade_Gain")));
                }
                item->SetTitle(text("Title"));
                item->SetItemType(ItemTypeOfClass(text("Class")));
                result->Add(Ref<IInterface>(item));
            }
        }
    } else {
        // The path is relative to the root, so only its direct "ITEM" children are taken.
        const Ref<ISXMLNodeList> entries = root->SelectNodes(QStringLiteral("ITEM"));
        for (int i = 0; i < entries->GetCount(); ++i) {
            const Ref<ISXMLNode> entry = entries->GetItem(i);
            const Ref<ISXMLNode> file = entry->SelectNode(QStringLiteral("AUDIO/FILENAME"));
            Ref<IPlaylistItem> item = file
                ? factory->CreatePlaylistItemFromFile(file->GetNodeText(), iFileImportTasks, {})
                : factory->CreateContainerPlaylistItem();
            // The factory may return no item for a file; the entry is then left out altogether.
            if (!item)
                continue;
            // Title and author replace what the item already carries only if their node exists; an
            // empty node still overwrites.
            if (const Ref<ISXMLNode> title = entry->SelectNode(QStringLiteral("TITLE")))
                item->SetTitle(title->GetNodeText());
            if (const Ref<ISXMLNode> author = entry->SelectNode(QStringLiteral("AUTHOR")))
                item->SetArtist(author->GetNodeText());
            if (const Ref<ISXMLNode> start = entry->SelectNode(QStringLiteral("FLAGS/STARTTYPE"));
                start && start->GetNodeText() == QLatin1String("0")) {
                // The option set is read, extended and written back, so that the options the item
                // already has survive.
                TPlaylistItemOptions options = item->GetOptions();
                options.Include(pioLinked);
                item->SetOptions(options);
            }
            result->Add(Ref<IInterface>(item));
        }
    }
    update.End();
    return result;
}
