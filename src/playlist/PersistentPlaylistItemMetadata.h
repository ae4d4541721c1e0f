#pragma once

// The stored data of a playlist place: its unique ID and state (attributes "ID" and
// "State" of the item's element) and its flags. All three are in the save category
// pidMetadata, so a playlist saved with that filter carries none of them.
//
// Threads: any thread, under the lock of the owning list.

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/SerializableListMetadata.h"

class TPersistentPlaylistItemMetadata : public TSerializableListMetadata,
                                        public virtual IPersistentPlaylistItemMetadata {
public:
    static constexpr std::uint32_t cdUniqueID = 0x1;
    static constexpr std::uint32_t cdState = 0x4;
    static constexpr std::uint32_t cdFlags = 0x10;

    static const TClassInfo& ClassInfo();

    using TSerializableListMetadata::TSerializableListMetadata;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetUniqueID() override { return ReadField(fUniqueID); }
    void SetUniqueID(const QString& iValue) override { UpdateField(fUniqueID, iValue, cdUniqueID); }
    TPlaylistItemState GetState() override { return ReadField(fState); }
    void SetState(TPlaylistItemState iValue) override { UpdateField(fState, iValue, cdState); }
    TPlaylistItemFlags GetFlags() override { return ReadField(fFlags); }
    void SetFlags(TPlaylistItemFlags iValue) override { UpdateField(fFlags, iValue, cdFlags); }
    // Without the lock, for a caller that holds the owning list's.
    TPlaylistItemState DoGetState() const { return fState; }

protected:
    ~TPersistentPlaylistItemMetadata() override = default;

    void DoBeginUpdate() override;
    // Whether the stored data differ from what the outermost update found, while it ends.
    bool DoStoredDataChanged() const;

private:
    QString fUniqueID;
    TPlaylistItemState fState = pisNormal;
    TPlaylistItemFlags fFlags;
    TPlaylistItemState fStateBefore = pisNormal;
    TPlaylistItemFlags fFlagsBefore;
};
