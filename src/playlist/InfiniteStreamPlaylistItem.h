/*
 * Keeps the address, timeout and fade-in of a stream as fields behind the base's ReadField and
 * UpdateFieldDefault. They take effect when BuildSource reads them, so a later change does not
 * alter the values an earlier source was built with.
 */
#pragma once

// TInfiniteStreamPlaylistItem: an internet stream played until it is stopped.

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/PlayablePlaylistItem.h"

class IAudioSource;

class TInfiniteStreamPlaylistItem : public TPlayablePlaylistItem,
                                    public virtual IInfiniteStreamPlaylistItem,
                                    public virtual IAddablePlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TInfiniteStreamPlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // No cueing capability is reported, only playing.
    TPlaylistItemCapabilities GetCapabilities() override { return { picPlayable }; }
    Ref<IAudioSource> BuildSource(const TPlaybackDeviceSet& iDevices, TAudioPurpose) override;
    QString GetURL() override { return ReadField(fURL); }
    void SetURL(const QString& iValue) override { UpdateFieldDefault(fURL, iValue); }
    std::int32_t GetTimeout() override { return ReadField(fTimeout); }
    void SetTimeout(std::int32_t iValue) override { UpdateFieldDefault(fTimeout, iValue); }
    std::int32_t GetFadeIn() override { return ReadField(fFadeIn); }
    void SetFadeIn(std::int32_t iValue) override { UpdateFieldDefault(fFadeIn, iValue); }

protected:
    // Protected, so that outside code cannot delete an item directly.
    ~TInfiniteStreamPlaylistItem() override = default;

    // Sets the stream item type after the base's own defaults.
    void InitDefaults() override;
    Ref<IStrings> DoConsistencyCheck() override;

private:
    QString fURL;
    // Must equal the default of "Timeout" in the field table of ClassInfo.
    std::int32_t fTimeout = 10;
    std::int32_t fFadeIn = 0;
};
