#pragma once

// TStreamPlaylistItem: an internet stream played for the item's duration, timed and cued
// like a file of that length: its source is the stream source as the one slave of a
// clock of the item's duration, which stops the stream when the duration has passed.

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/CueablePlaylistItem.h"

class IAudioSource;

class TStreamPlaylistItem : public TCueablePlaylistItem,
                            public virtual IFiniteStreamPlaylistItem,
                            public virtual IAddablePlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TStreamPlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    TPlaylistItemCapabilities GetCapabilities() override
    {
        return { picPlayable, picCueable, picEditDuration };
    }
    Ref<IAudioSource> BuildSource(const TPlaybackDeviceSet& iDevices, TAudioPurpose) override;
    QString GetURL() override { return ReadField(fURL); }
    void SetURL(const QString& iValue) override { UpdateFieldDefault(fURL, iValue); }
    std::int32_t GetTimeout() override { return ReadField(fTimeout); }
    void SetTimeout(std::int32_t iValue) override { UpdateFieldDefault(fTimeout, iValue); }
    std::int32_t GetFadeIn() override { return ReadField(fFadeIn); }
    void SetFadeIn(std::int32_t iValue) override { UpdateFieldDefault(fFadeIn, iValue); }
    QString GetSummary() override { return GetURL(); }

protected:
    ~TStreamPlaylistItem() override = default;

    void InitDefaults() override;
    Ref<IStrings> DoConsistencyCheck() override;

private:
    std::int32_t fTimeout = 10;
    QString fURL;
    std::int32_t fFadeIn = 0;
};
