#pragma once

// The instance's playback routing: the routing over the playback device list, with the
// region companions of each node. The effective region names are taken once, when the
// routing is created; with none active, every node stands alone and every region slot of
// a device set holds the node's own device.
//
// Threads as TAudioRouting.

#include "audio/AudioRouting.h"

class TPlaybackAudioRouting : public TAudioRouting, public virtual IPlaybackAudioRouting {
public:
    static const TClassInfo& ClassInfo();

    // Resolves against the instance's playback device list, which must exist.
    explicit TPlaybackAudioRouting(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IPlaybackAudioRouting
    using TAudioRouting::AddNode;
    void AddNode(const QString& iNodeID, const QString& iDefaultNodeID,
        const QString& iDefaultDeviceID, const QString& iReadablePath, std::int32_t iPriority,
        TPlaybackRoutingNodeClass iClass, const QStringList& iBlockClasses) override;
    Ref<IPlaybackDevice> GetPlaybackDevice(const QString& iNodeID) override;
    TPlaybackDeviceSet GetPlaybackDevices(const QString& iNodeID) override;

    // "<node>_Region<n>".
    static QString RegionNodeID(const QString& iNodeID, std::int32_t iRegion);

protected:
    ~TPlaybackAudioRouting() override = default;

private:
    QStringList fRegionNames;
};
