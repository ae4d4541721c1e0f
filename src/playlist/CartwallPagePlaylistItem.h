#pragma once

// TCartwallPagePlaylistItem (class ID "CartwallPage"): names a cartwall page file ("Filename",
// left out when empty), for the cartwall window to open when the item is dropped on it. The
// item reads nothing from the page file; the file import titles it with the page's caption.
// It plays nothing.

#include "playlist/PlaylistItem.h"

class TCartwallPagePlaylistItem : public TPlaylistItem,
                                  public virtual ICartwallPagePlaylistItem,
                                  public virtual IAddablePlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TCartwallPagePlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetFilename() override { return ReadField(fFilename); }
    void SetFilename(const QString& iValue) override { UpdateFieldDefault(fFilename, iValue); }

protected:
    ~TCartwallPagePlaylistItem() override = default;

    void InitDefaults() override;

private:
    QString fFilename;
};
