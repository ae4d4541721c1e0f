/*
 * Turns the container's content into a playlist of short excerpts and wraps it in a layout. The
 * constructor fetches the opener, sweeper and closer, and BuildMultiPlaylist later clones them
 * around the hooks it creates from the content. A station item that could not be fetched stays
 * null and is skipped, so the hooks don't depend on it.
 */
#include "playlist/HookContainerPlaylistItem.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/ItemRoutines.h"
#include "playlist/MultiPlaylist.h"
#include "playlist/Playlist.h"

#include "core/InstanceDataIntf.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"

#include <QList>

#include <algorithm>

const TClassInfo& THookContainerPlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<THookContainerPlaylistItem, TBaseContainerPlaylistItem>(
            "THookContainerPlaylistItem",
            Attributes(
                ClassIDAttribute("HookContainer"), ClassDescriptionAttribute("Hook Container")));
    return sInfo;
}

THookContainerPlaylistItem::THookContainerPlaylistItem(const Ref<IInstanceData>& iInstance)
    : TBaseContainerPlaylistItem(iInstance)
{
    fOpenerItem = RepositoryItem(riHookOpener);
    fSweeperItem = RepositoryItem(riHookSweeper);
    fCloserItem = RepositoryItem(riHookCloser);
}

HRESULT THookContainerPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAddablePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    if (QueryInterfaceOf<IHookContainerPlaylistItem, IContainerPlaylistItem>(this, iIID, oObject)
        == S_OK)
        return S_OK;
    return TBaseContainerPlaylistItem::QueryInterface(iIID, oObject);
}

void THookContainerPlaylistItem::InitDefaults()
{
    // The base defaults come first, so the title, fade and options set below are not overwritten
    // by them.
    TBaseContainerPlaylistItem::InitDefaults();
    SetTitle(_("Hook Container"));
    fInnerFadeDuration = 1.0;
    // Read, extended and written back, which keeps the options that are already set.
    TPlaylistItemOptions options = GetOptions();
    options.Include(pioNoLogging);
    SetOptions(options);
}

Ref<IPlaylistItem> THookContainerPlaylistItem::RepositoryItem(TRepositoryItem iItem)
{
    // Without instance data there is no repository to ask; the null result makes addCopy skip the
    // place.
    if (!fInstance)
        return {};
    try {
        return fInstance->GetRepositoryItem(iItem);
    } catch (const Exception& e) {
        // A station item whose file is gone leaves its place out; the hooks still play.
        if (Ref<ISystemLog> log = fInstance->GetSystemLog())
            log->Log(lcWarning, e.Message(), {}, false);
        return {};
    }
}

Ref<IMultiPlaylist> THookContainerPlaylistItem::BuildMultiPlaylist(
    const Ref<IPlaylist>& iBlacklist, std::int32_t& oErrorCount)
{
    QList<Ref<IPlaylistItem>> hooked;
    for (std::int32_t i = 0; i < fPlaylist->GetCount(); ++i) {
        Ref<IPlaylistItem> item = fPlaylist->GetItem(i);
        // A null blacklist excludes nothing.
        if (!iBlacklist || !iBlacklist->Contains(Ref<IInterface>(item)))
            hooked.append(item);
    }
    if (fInstance && fInstance->GetOptions().Contains(goReverseHookContainers))
        std::reverse(hooked.begin(), hooked.end());

    // Built after filtering and reversing, so the titles follow playing order. It is set before
    // any hook is created, so a build that then fails has already changed the comment.
    QString comment;
    for (const Ref<IPlaylistItem>& item : hooked)
        comment += item->GetTitle() + QStringLiteral("\r\n");
    SetComment(comment);

    Ref<IPlaylist> excerpts(static_cast<IPlaylist*>(NewObject<TPlaylist>(fInstance)));
    // The clone gives each place its own object, since one sweeper can be added several times.
    const auto addCopy = [&](const Ref<IPlaylistItem>& iItem) {
        if (iItem)
            excerpts->Add(Ref<IInterface>(Supports<IPlaylistItem>(iItem->Clone())));
    };
    addCopy(fOpenerItem);
    // The sweeper goes before each hook but the first: A, B, C become opener, A, sweeper, B,
    // sweeper, C, closer. With no hooks, just opener and closer remain.
    bool first = true;
    // An error item in the content has no hook: CreateHookItem raises, and the layout fails
    // with its message.
    for (const Ref<IPlaylistItem>& item : hooked) {
        if (!first)
            addCopy(fSweeperItem);
        first = false;
        excerpts->Add(Ref<IInterface>(CreateHookItem(fInstance, item)));
    }
    addCopy(fCloserItem);

    Ref<IMultiPlaylist> layout(
        static_cast<IMultiPlaylist*>(NewObject<TMultiPlaylist>(fInstance, false)));
    layout->AddPlaylist(excerpts, 0, true, 0, 0, 0, {});
    oErrorCount = 0;
    return layout;
}
