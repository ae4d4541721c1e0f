#pragma once

// TCommandPlaylistItem: carries a command text that the automation runs. It does not play
// and takes no time in the playlist's calculation.

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/PlaylistItem.h"

class TCommandPlaylistItem : public TPlaylistItem,
                             public virtual ICommandPlaylistItem,
                             public virtual IAddablePlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TCommandPlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetCommand() override { return ReadField(fCommand); }
    void SetCommand(const QString& iValue) override { UpdateField(fCommand, iValue, cdPIItemData); }

protected:
    ~TCommandPlaylistItem() override = default;

    void InitDefaults() override;

private:
    QString fCommand;
};
