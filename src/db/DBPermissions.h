#pragma once

// TDBPermissions: the permissions of one user of the music database, and the permission
// type of the user and token store (its text form and how permissions combine).
//
// A new object grants everything: administrator level, every file and library
// permission, no station or sub-playlist restriction. The stored text (AsString) is the
// JSON form of the configuration values. Reading a text back is least-privilege where
// the text says nothing: an empty text, or one without a level or a permission set, gives
// read-only level and no permissions for what it leaves out, so a lost or blank stored
// text never makes its user an administrator.
//
// Threads: any thread; getters read under the object's read lock, setters and FromString
// write under its update lock. Union and Intersect read each object under its own lock in
// turn, never both at once, so two threads combining the same pair in opposite order
// cannot deadlock.

#include "app/SimpleAuthIntf.h"
#include "core/ConfigObject.h"
#include "db/intf/DatabaseIntf.h"

class TDBPermissions : public TConfigObject,
                       public virtual ISimpleAuthPermissions,
                       public virtual IDBPermissions {
public:
    // What an empty intersection of two restriction lists keeps: a line that names no
    // station and no sub-playlist, so the narrowed user may write none rather than all.
    static inline const QString kNoneAllowed = QStringLiteral("-");

    static const TClassInfo& ClassInfo();

    explicit TDBPermissions(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // ISimpleAuthPermissions
    QString GetSummary() override;
    QString AsString() override;
    void FromString(const QString& iText) override;
    Ref<ISimpleAuthPermissions> ClonePermissions() override;
    Ref<ISimpleAuthPermissions> Union(const Ref<ISimpleAuthPermissions>& iOther) override;
    Ref<ISimpleAuthPermissions> Intersect(const Ref<ISimpleAuthPermissions>& iOther) override;

    // IDBPermissions
    TDBUserLevel GetUserLevel() override;
    void SetUserLevel(TDBUserLevel iValue) override;
    TDBGeneralPermissions GetGeneralPermissions() override;
    void SetGeneralPermissions(TDBGeneralPermissions iValue) override;
    TDBLibraryPermissions GetLibraryPermissions() override;
    void SetLibraryPermissions(TDBLibraryPermissions iValue) override;
    Ref<IStrings> GetStations() override;
    void SetStations(const Ref<IStrings>& iValue) override;
    Ref<IStrings> GetSubPlaylists() override;
    void SetSubPlaylists(const Ref<IStrings>& iValue) override;
    void RequireUserLevel(
        const QString& iStation, TDBUserLevel iLevel, const QString& iSubPlaylist) override;
    void RequireGeneralPermission(TDBGeneralPermission iPermission) override;
    void RequireLibraryPermission(TDBLibraryPermission iPermission) override;

protected:
    ~TDBPermissions() override = default;

    Ref<IConfigValues> DoGetConfig() override;
    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;

private:
    // A consistent copy of the fields, taken under the read lock.
    struct TSnapshot {
        TDBUserLevel Level;
        TDBGeneralPermissions General;
        TDBLibraryPermissions Library;
        Ref<IStrings> Stations;
        Ref<IStrings> SubPlaylists;
    };
    TSnapshot Snapshot();
    static TSnapshot SnapshotOf(const Ref<ISimpleAuthPermissions>& iOther);
    Ref<ISimpleAuthPermissions> FromSnapshot(const TSnapshot& iValues);
    void StoreList(Ref<IStrings>& ioField, const Ref<IStrings>& iValue);

    TDBUserLevel fUserLevel = ulAdmin;
    TDBGeneralPermissions fGeneralPermissions;
    TDBLibraryPermissions fLibraryPermissions;
    Ref<IStrings> fStations;
    Ref<IStrings> fSubPlaylists;
};
