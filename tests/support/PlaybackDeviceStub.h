/*
 * Layers over a device class given as the template argument and turns its source builders into
 * exceptions, all raised through one helper. The capability query still answers, with an empty
 * value.
 */
#pragma once

// The source builders of a playback device for test devices that build no sources: each
// raises "Not supported.".

#include "core/Exception.h"
#include "audio/intf/PlaybackDeviceIntf.h"

// TBase must declare these builders and GetCapabilities as virtual functions, or the overrides do
// not compile. Its constructors are inherited, so a device is created with the same arguments as
// TBase.
template <class TBase> class TNoSourcesDevice : public TBase {
public:
    using TBase::TBase;

    Ref<IAudioSource> BuildFileSource(const Ref<IPlaylistItem>&, const QString&) override
    {
        NotSupported();
    }
    Ref<IAudioSource> BuildFileDataSource(const Ref<IPlaylistItem>&, const Ref<IFileData>&) override
    {
        NotSupported();
    }
    Ref<IAudioSource> BuildNetworkStreamSource(
        const Ref<IPlaylistItem>&, const QString&, double, double, std::int32_t) override
    {
        NotSupported();
    }
    Ref<IAudioSource> BuildRecordDeviceSource(
        const Ref<IPlaylistItem>&, const Ref<IRecordDevice>&, double, double, std::int32_t) override
    {
        NotSupported();
    }

    Ref<IAudioSource> BuildMultiSource(const Ref<IPlaylistItem>&, const Ref<IMultiPlaylist>&,
        const TSetOfByte&, TAudioPurpose, bool) override
    {
        NotSupported();
    }
    Ref<IAudioSource> BuildMultiRegionSource(
        const Ref<IPlaylistItem>&, const Ref<IMultiPlaylist>&, TAudioPurpose, bool) override
    {
        NotSupported();
    }
    TPlaybackDeviceCapabilities GetCapabilities() override { return {}; }

private:
    // The noreturn mark tells the compiler that control never comes back, which is why the
    // builders can end without returning a Ref.
    [[noreturn]] static void NotSupported() { throw Exception(QStringLiteral("Not supported.")); }
};
