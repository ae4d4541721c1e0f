/*
 * Reaches the playlist model only through the instance's class factory, so callers need no
 * concrete class. One function wraps a playlist in a new container item. The others walk the
 * classes registered for IPlaylistImporter, either to list their formats for a file dialog or to
 * pick the one that reads a file. The dialog filter is built in layers: the format entries first,
 * then the combined and catch-all entries around them.
 */
#include "playlist/intf/ItemFactoryRoutines.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/intf/PlaylistStorageIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceObjectIntf.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"

#include <algorithm>

namespace {

QString ExtensionOf(const QString& iFilename)
{
    // A dot counts only after the last separator of either kind: "a.b/list" has its dot at 1 and
    // its slash at 3, so the result is empty. With neither present both are -1, which also gives
    // an empty result.
    const qsizetype slash = std::max(iFilename.lastIndexOf(u'/'), iFilename.lastIndexOf(u'\\'));
    const qsizetype dot = iFilename.lastIndexOf(u'.');
    return dot > slash ? iFilename.mid(dot + 1) : QString();
}

} // namespace

Ref<IPlaylistItem> CreateContainerItem(
    const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iPlaylist, bool iDeepCopy)
{
    const Ref<IPlaylistItem> item = iInstance->GetFactory()->CreateContainerPlaylistItem();
    item->SetTitle(TranslateText(QStringLiteral("Container")));
    const Ref<IContainerPlaylistItem> container = Supports<IContainerPlaylistItem>(item);
    // Without a playlist the container is returned with its own list as the factory made it.
    if (container && iPlaylist) {
        const Ref<IPlaylist> own = container->GetPlaylist();
        if (iDeepCopy)
            own->Copy(Ref<ISerializableList>(iPlaylist));
        else
            own->Assign(Ref<ISerializable>(iPlaylist));
    }
    return item;
}

QString GetPlaylistImporterFormats(
    const Ref<IInstanceData>& iInstance, QList<Ref<IFactoryClass>>* oClasses, QStringList* oMasks)
{
    if (oClasses)
        oClasses->clear();
    QString formats;
    for (const Ref<IFactoryClass>& factoryClass :
        iInstance->GetFactory()->GetClasses(IPlaylistImporter::IID)) {
        const Ref<IFileStorageClass> storage = Supports<IFileStorageClass>(factoryClass);
        const Ref<IStrings> lines = storage ? storage->GetFileFilter() : Ref<IStrings>();
        for (int i = 0; lines && i < lines->GetCount(); ++i) {
            const QString mask = lines->GetValueFromIndex(i);
            // Appended once per filter line, not once per class: a class with two lines appears
            // twice, which keeps oClasses[k] in step with entry k.
            if (oClasses)
                oClasses->append(factoryClass);
            formats += lines->GetName(i) + u'|' + mask + u'|';
            // Unlike oClasses, oMasks is not cleared first, so new masks join those the caller
            // already holds. A line's mask text is compared as a whole, ignoring case.
            if (oMasks && !oMasks->contains(mask, Qt::CaseInsensitive))
                *oMasks += mask;
        }
    }
    return formats;
}

QString GetPlaylistImportFilter(
    const Ref<IInstanceData>& iInstance, QList<Ref<IFactoryClass>>* oClasses)
{
    QStringList masks;
    const QString formats = GetPlaylistImporterFormats(iInstance, oClasses, &masks);
    // Sorts only the masks of the combined entry; the format entries keep the registry's order, on
    // which the indexes of oClasses depend.
    std::sort(masks.begin(), masks.end(), [](const QString& iA, const QString& iB) {
        return iA.compare(iB, Qt::CaseInsensitive) < 0;
    });
    return TranslateText(QStringLiteral("All supported files")) + u'|' + masks.join(u';') + u'|'
        + formats + TranslateText(QStringLiteral("All files")) + QStringLiteral("|*.*");
}

QString GetPlaylistImportFilterText(const Ref<IInstanceData>& iInstance)
{
    return GetPlaylistImportFilter(iInstance);
}

Ref<IPlaylistImporter> CreatePlaylistImporterForFile(
    const Ref<IInstanceData>& iInstance, const QString& iFilename)
{
    const QString extension = ExtensionOf(iFilename);
    // A name without an extension skips the search and ends in the same error, with nothing after
    // the colon.
    if (!extension.isEmpty())
        for (const Ref<IFactoryClass>& factoryClass :
            iInstance->GetFactory()->GetClasses(IPlaylistImporter::IID)) {
            const Ref<IFileStorageClass> storage = Supports<IFileStorageClass>(factoryClass);
            if (storage && storage->SupportsExtension(extension))
                return Supports<IPlaylistImporter>(factoryClass->CreateInstance(iInstance));
        }
    throw EMessage(TranslateText(QStringLiteral("Unknown file extension: %1")).arg(extension));
}
