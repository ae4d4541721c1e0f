#pragma once

// Where a playback control's content came from and where a save goes (its content
// provider), and the content info that keeps the provider with the base content (the
// playlist as last loaded or saved), its version record and the status flags. The content
// info posts "CONTENTINFO_CHANGE".

#include "core/EnumSet.h"
#include "core/UpdateObjectIntf.h"

#include <QString>

class IPlaylist;
class IPlaylistExporter;
class IPlaylistVersionInfo;

enum TPlaylistContentStatusFlag : std::uint8_t { pcsfModifiedLocally };
using TPlaylistContentStatusFlags = TSet<TPlaylistContentStatusFlag>;

class IPlaylistContentProvider : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{A4F0C6B2-1D7E-4E39-8B52-7C3E9D0F1A64}");

    virtual QString GetShortCaption() = 0;
    virtual QString GetLongCaption() = 0;
    virtual bool Equals(const Ref<IPlaylistContentProvider>& iOther) = 0;
    virtual bool CanSaveContent() = 0;
    // "Cannot save to Untitled" where there is nothing to save to.
    virtual void SaveContent(const Ref<IPlaylist>& iContent, const Ref<IPlaylist>& iBaseContent,
        Ref<IPlaylistVersionInfo>& ioVersionInfo)
        = 0;
    // New objects; a failing load raises.
    virtual void GetCurrentContent(
        Ref<IPlaylist>& oContent, Ref<IPlaylistVersionInfo>& oVersionInfo)
        = 0;
};

// A new or default playlist: nothing to save to.
class IUntitledPlaylistContentProvider : public virtual IPlaylistContentProvider {
public:
    static constexpr TGUID IID = TGUID::FromString("{5E2B8D41-9C60-4F17-A3D8-0B6E4C2F7A19}");
};

// A playlist file, saved with an exporter (none: it cannot be saved).
class IFilePlaylistContentProvider : public virtual IPlaylistContentProvider {
public:
    static constexpr TGUID IID = TGUID::FromString("{C1D7A3E9-4B28-4F6A-9E05-3A8F2B6D4C71}");

    virtual QString GetFilename() = 0;
    virtual Ref<IPlaylistExporter> GetExporter() = 0;
};

class IPlaylistContentInfo : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{7B9E4F12-6A3C-4D85-B1E7-2F0C8A5D3E96}");

    virtual Ref<IPlaylistContentProvider> GetProvider() = 0;
    // A different object (by identity) raises a change.
    virtual void SetProvider(const Ref<IPlaylistContentProvider>& iValue) = 0;
    // The objects themselves, sharing the content info's lock.
    virtual Ref<IPlaylist> GetBaseContent() = 0;
    virtual Ref<IPlaylistVersionInfo> GetBaseVersionInfo() = 0;
    virtual TPlaylistContentStatusFlags GetStatusFlags() = 0;
    virtual void SetStatusFlags(TPlaylistContentStatusFlags iValue) = 0;
};
