#include "playout/actions/URLActions.h"

#include "playlist/FilePlaylistItem.h"
#include "playlist/InfiniteStreamPlaylistItem.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playout/PlayoutIntf.h"
#include "playout/actions/PlaylistTargetRoutines.h"

#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/PersistentAttributes.h"

const TClassInfo& TBaseURLAction::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseURLAction, TBaseAction>("TBaseURLAction",
        Attributes(
            PersistentFields(Field(&TBaseURLAction::fURL, PersistentStringAttribute("URL", "")),
                Field(&TBaseURLAction::fItemTitle, PersistentStringAttribute("ItemTitle", "")))));
    return sInfo;
}

HRESULT TBaseURLAction::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IURLAction>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseAction::QueryInterface(iIID, oObject);
}

void TBaseURLAction::InsertURLItem(
    std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset, bool iPlay)
{
    const Ref<IPlaybackControl> control = GetActionPlaybackControl(*this, iDefaultPlaylist);
    InsertItemAsNext(
        control, [&] { return DoGetItem(iTimeOffset); }, iPlay);
}

const TClassInfo& TBaseStreamAction::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseStreamAction, TBaseURLAction>(
        "TBaseStreamAction",
        Attributes(PersistentFields(
            Field(&TBaseStreamAction::fDuration, PersistentTimeValueAttribute("Duration", 0)))));
    return sInfo;
}

HRESULT TBaseStreamAction::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IStreamAction>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseURLAction::QueryInterface(iIID, oObject);
}

QString TBaseStreamAction::DoGetCaption()
{
    const QString title = GetItemTitle();
    return QStringLiteral("%1 (%2)").arg(
        TBaseAction::DoGetCaption(), title.isEmpty() ? GetURL() : title);
}

Ref<IPlaylistItem> TBaseStreamAction::DoGetItem(std::int32_t iTimeOffset)
{
    Ref<IStreamPlaylistItem> item;
    const double duration = GetDuration();
    if (duration == 0) {
        item = Ref<IStreamPlaylistItem>(NewObject<TInfiniteStreamPlaylistItem>(fInstance));
    } else {
        item = InstanceFactory(fInstance)->CreateStreamPlaylistItem();
        if (!item)
            throw Exception(QStringLiteral("No stream item could be made"));
        item->SetDuration(duration);
    }
    item->SetURL(ExpandVariables(GetURL(), iTimeOffset, false));
    item->SetTitle(GetItemTitle());
    return item;
}

const TClassInfo& TPlayStreamAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TPlayStreamAction, TBaseStreamAction>("TPlayStreamAction",
            Attributes(ClassIDAttribute("PlayStream"), ClassCategoryAttribute("Stream"),
                ClassDescriptionAttribute("Play stream")));
    return sInfo;
}

const TClassInfo& TInsertStreamAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TInsertStreamAction, TBaseStreamAction>("TInsertStreamAction",
            Attributes(ClassIDAttribute("InsertStream"), ClassCategoryAttribute("Stream"),
                ClassDescriptionAttribute("Insert stream")));
    return sInfo;
}

const TClassInfo& TBaseNetworkFileAction::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseNetworkFileAction, TBaseURLAction>(
        "TBaseNetworkFileAction", Attributes());
    return sInfo;
}

Ref<IPlaylistItem> TBaseNetworkFileAction::DoGetItem(std::int32_t iTimeOffset)
{
    Ref<IFilePlaylistItem> item(NewObject<TFilePlaylistItem>(fInstance));
    item->SetFilename(ExpandVariables(GetURL(), iTimeOffset, false));
    item->SetTitle(GetItemTitle());
    return item;
}

const TClassInfo& TPlayNetworkFileAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TPlayNetworkFileAction, TBaseNetworkFileAction>("TPlayNetworkFileAction",
            Attributes(ClassIDAttribute("PlayNetworkFile"), ClassCategoryAttribute("File"),
                ClassDescriptionAttribute("Play network file")));
    return sInfo;
}

const TClassInfo& TInsertNetworkFileAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TInsertNetworkFileAction, TBaseNetworkFileAction>(
            "TInsertNetworkFileAction",
            Attributes(ClassIDAttribute("InsertNetworkFile"), ClassCategoryAttribute("File"),
                ClassDescriptionAttribute("Insert network file")));
    return sInfo;
}
