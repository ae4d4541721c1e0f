#pragma once

// Where a playback control's content came from and where a save goes: the untitled
// provider of a new or default playlist (nothing to save to) and the file provider of a
// playlist loaded from or saved to a file with an exporter. Other units add their own
// (a database playlist slot).
//
// Threads: any; the providers hold nothing that changes after creation.

#include "playout/PlaylistContentIntf.h"

#include "core/UpdateObject.h"

class TBasePlaylistContentProvider : public TUpdateObject, public virtual IPlaylistContentProvider {
public:
    static const TClassInfo& ClassInfo();

    using TUpdateObject::TUpdateObject;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // The short caption, unless a provider has a longer one.
    QString GetLongCaption() override { return GetShortCaption(); }

protected:
    ~TBasePlaylistContentProvider() override = default;
};

class TUntitledPlaylistContentProvider : public TBasePlaylistContentProvider,
                                         public virtual IUntitledPlaylistContentProvider {
public:
    static const TClassInfo& ClassInfo();

    using TBasePlaylistContentProvider::TBasePlaylistContentProvider;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // "(Untitled)".
    QString GetShortCaption() override;
    // True for any other untitled provider.
    bool Equals(const Ref<IPlaylistContentProvider>& iOther) override;
    bool CanSaveContent() override { return false; }
    // Raises "Cannot save to Untitled".
    void SaveContent(const Ref<IPlaylist>& iContent, const Ref<IPlaylist>& iBaseContent,
        Ref<IPlaylistVersionInfo>& ioVersionInfo) override;
    // A new empty playlist and a new version record.
    void GetCurrentContent(
        Ref<IPlaylist>& oContent, Ref<IPlaylistVersionInfo>& oVersionInfo) override;

protected:
    ~TUntitledPlaylistContentProvider() override = default;
};

class TFilePlaylistContentProvider : public TBasePlaylistContentProvider,
                                     public virtual IFilePlaylistContentProvider {
public:
    static const TClassInfo& ClassInfo();

    // Without an exporter the file can be read again but not saved.
    TFilePlaylistContentProvider(const Ref<IInstanceData>& iInstance, const QString& iFilename,
        const Ref<IPlaylistExporter>& iExporter);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // The file name.
    QString GetShortCaption() override { return fFilename; }
    // True for a file provider of the same file name (letter case counts).
    bool Equals(const Ref<IPlaylistContentProvider>& iOther) override;
    bool CanSaveContent() override;
    // Writes iContent with the exporter (through a temporary file that replaces the old one);
    // the base content and the version record are not used.
    void SaveContent(const Ref<IPlaylist>& iContent, const Ref<IPlaylist>& iBaseContent,
        Ref<IPlaylistVersionInfo>& ioVersionInfo) override;
    // The file loaded into a new playlist, and a new version record; a failing load raises.
    void GetCurrentContent(
        Ref<IPlaylist>& oContent, Ref<IPlaylistVersionInfo>& oVersionInfo) override;

    // IFilePlaylistContentProvider
    QString GetFilename() override { return fFilename; }
    Ref<IPlaylistExporter> GetExporter() override;

protected:
    ~TFilePlaylistContentProvider() override = default;

private:
    const QString fFilename;
    const Ref<IPlaylistExporter> fExporter;
};
