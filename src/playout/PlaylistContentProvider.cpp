/*
 * Implements two content sources behind one interface: one makes an empty playlist and refuses to
 * save, the other reads a file and writes it through an exporter. A caller can ask CanSaveContent
 * first, but SaveContent raises by itself when saving is impossible. GetCurrentContent builds new
 * objects at each call, so no result is shared between callers. Each QueryInterface tries the
 * interface of its own class and then hands on to its base class, down to TUpdateObject.
 */
#include "playout/PlaylistContentProvider.h"

#include "playlist/intf/PlaylistStorageIntf.h"
#include "playlist/intf/PlaylistVersionInfo.h"

#include "core/InstanceAccess.h"
#include "core/QuorvaneTypes.h"
#include "core/FactoryIntf.h"
#include "core/Translate.h"

namespace {

Ref<IPlaylistVersionInfo> NewVersionInfo(const Ref<IInstanceData>& iInstance)
{
    return Ref<IPlaylistVersionInfo>(NewObject<TPlaylistVersionInfo>(iInstance));
}

} // namespace

const TClassInfo& TBasePlaylistContentProvider::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBasePlaylistContentProvider, TUpdateObject>(
        "TBasePlaylistContentProvider", Attributes());
    return sInfo;
}

HRESULT TBasePlaylistContentProvider::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPlaylistContentProvider>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

const TClassInfo& TUntitledPlaylistContentProvider::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TUntitledPlaylistContentProvider, TBasePlaylistContentProvider>(
            "TUntitledPlaylistContentProvider", Attributes());
    return sInfo;
}

HRESULT TUntitledPlaylistContentProvider::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IUntitledPlaylistContentProvider>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBasePlaylistContentProvider::QueryInterface(iIID, oObject);
}

QString TUntitledPlaylistContentProvider::GetShortCaption()
{
    return _("(Untitled)");
}

bool TUntitledPlaylistContentProvider::Equals(const Ref<IPlaylistContentProvider>& iOther)
{
    // Asks for the interface, not the class, so an object of another class that offers
    // IUntitledPlaylistContentProvider counts as equal too.
    return bool(Supports<IUntitledPlaylistContentProvider>(iOther));
}

void TUntitledPlaylistContentProvider::SaveContent(
    const Ref<IPlaylist>&, const Ref<IPlaylist>&, Ref<IPlaylistVersionInfo>&)
{
    throw EMessage(_("Cannot save to Untitled"));
}

void TUntitledPlaylistContentProvider::GetCurrentContent(
    Ref<IPlaylist>& oContent, Ref<IPlaylistVersionInfo>& oVersionInfo)
{
    // Both outputs are cleared before anything is created, so a caller's old objects are not taken
    // for a result if creation raises.
    oContent = nullptr;
    oVersionInfo = nullptr;
    oContent = InstanceFactory(fInstance)->CreatePlaylist();
    oVersionInfo = NewVersionInfo(fInstance);
}

const TClassInfo& TFilePlaylistContentProvider::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TFilePlaylistContentProvider, TBasePlaylistContentProvider>(
            "TFilePlaylistContentProvider", Attributes());
    return sInfo;
}

TFilePlaylistContentProvider::TFilePlaylistContentProvider(const Ref<IInstanceData>& iInstance,
    const QString& iFilename, const Ref<IPlaylistExporter>& iExporter)
    : TBasePlaylistContentProvider(iInstance)
    , fFilename(iFilename)
    , fExporter(iExporter)
{
}

Ref<IPlaylistExporter> TFilePlaylistContentProvider::GetExporter()
{
    return fExporter;
}

HRESULT TFilePlaylistContentProvider::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IFilePlaylistContentProvider>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBasePlaylistContentProvider::QueryInterface(iIID, oObject);
}

bool TFilePlaylistContentProvider::Equals(const Ref<IPlaylistContentProvider>& iOther)
{
    const Ref<IFilePlaylistContentProvider> other = Supports<IFilePlaylistContentProvider>(iOther);
    // Only the file names are compared, as plain text: the exporters may differ, and "a.qvp" and
    // "./a.qvp" count as different files.
    return other && other->GetFilename() == fFilename;
}

bool TFilePlaylistContentProvider::CanSaveContent()
{
    // Both fields are fixed at creation, so the answer stays the same for the life of the
    // provider.
    return !fFilename.isEmpty() && fExporter;
}

void TFilePlaylistContentProvider::SaveContent(
    const Ref<IPlaylist>& iContent, const Ref<IPlaylist>&, Ref<IPlaylistVersionInfo>&)
{
    // Without this check a provider created without an exporter would call SavePlaylist through a
    // null reference.
    if (!CanSaveContent())
        throw EMessage(_("Cannot save to %1").arg(GetShortCaption()));
    fExporter->SavePlaylist(iContent, fFilename, {});
}

void TFilePlaylistContentProvider::GetCurrentContent(
    Ref<IPlaylist>& oContent, Ref<IPlaylistVersionInfo>& oVersionInfo)
{
    oContent = nullptr;
    oVersionInfo = nullptr;
    // Loaded into a local playlist first: if LoadFromFile raises, both outputs are still null and
    // no half-read playlist gets out.
    Ref<IPlaylist> content = InstanceFactory(fInstance)->CreatePlaylist();
    content->LoadFromFile(fFilename);
    oContent = content;
    oVersionInfo = NewVersionInfo(fInstance);
}
