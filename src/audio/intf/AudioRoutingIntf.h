#pragma once

// Named routing nodes and what they resolve to. Players, cartwall players, live-feed
// inputs and the streaming encoder ask for their device through a node; the instance owns
// a playback routing (over the playback device list) and a record routing (over the
// record device list). A routing keeps the node table, which modules rebuild at every
// start, and the assignment (node identifier "=" device identifier), which is stored in
// the configuration ("devices", "Playback" or "Recording").
//
// Resolving a node: its own assignment, else its default device identifier, when the
// device list finds that device; else the device of its default node; else the list's
// default device. With active regions every playback node of a class other than ncOther
// has one companion node per region, "<node>_Region<n>".
//
// Threads: any thread; reads under the routing's read lock, changes and resolution under
// its update lock (resolution fills a cache). Lock order: routing, then device list. The
// outermost end of a changing update posts "AUDIOROUTING_CHANGE" with the change flags.

#include "audio/intf/AudioDeviceIntf.h"

#include "core/Interface.h"
#include "audio/intf/PlaybackDeviceSet.h"
#include "core/UpdateObjectIntf.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class IStrings;

// One node as declared.
struct TAudioRoutingNode {
    // Unique within its routing (case-sensitive): "Default", "DefaultPFL" ...
    QString NodeID;
    // The node whose device this one inherits; empty for none.
    QString DefaultNodeID;
    // Used when the node has no assignment; empty for none.
    QString DefaultDeviceID;
    // The place in the configuration tree, levels separated by "\".
    QString ReadablePath;
    // Display order: ascending priority, then ascending sequence (the order of AddNode).
    std::int32_t Priority = 0;
    std::int32_t Sequence = 0;
    // Device classes the configuration program does not offer for this node.
    QStringList BlockClasses;

    friend bool operator==(const TAudioRoutingNode&, const TAudioRoutingNode&) = default;
};

struct TAudioRoutingResolveResult {
    TAudioDeviceLookupResult DeviceLookupResult;
    // The device does not come from the node's own assignment.
    bool IsInherited = false;
    // The node names a device identifier that the device list does not find.
    bool IsInvalid = false;

    friend bool operator==(const TAudioRoutingResolveResult&, const TAudioRoutingResolveResult&)
        = default;
};

struct TAudioRoutingNodeAndResolveResult {
    TAudioRoutingNode Node;
    TAudioRoutingResolveResult ResolveResult;
};

using TAudioRoutingNodeArray = std::vector<TAudioRoutingNode>;
using TAudioRoutingNodeAndResolveResultArray = std::vector<TAudioRoutingNodeAndResolveResult>;

enum TPlaybackRoutingNodeClass { ncPlayback, ncPFL, ncDefaultPlayback, ncDefaultPFL, ncOther };

class IAudioRouting : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{D64F5B7D-4227-41D2-9349-AEC624131B7F}");

    // Change flags of "AUDIOROUTING_CHANGE".
    static constexpr std::uint32_t NODES_CHANGED = 0x1u;
    static constexpr std::uint32_t ASSIGNMENT_CHANGED = 0x2u;

    // The other routing's nodes (with their sequence numbers) and assignment.
    virtual void Assign(const Ref<IAudioRouting>& iOther) = 0;
    // Raises "Duplicate audio routing node: %s" for an identifier already present.
    virtual void AddNode(const QString& iNodeID, const QString& iDefaultNodeID,
        const QString& iDefaultDeviceID, const QString& iReadablePath, std::int32_t iPriority,
        const QStringList& iBlockClasses)
        = 0;
    // Every node whose identifier starts with iPrefix (case-sensitive; empty: all). The
    // assignment keeps its lines.
    virtual void DeleteNodesByPrefix(const QString& iPrefix) = 0;
    // In insertion order.
    virtual TAudioRoutingNodeArray GetNodes() = 0;
    virtual std::int32_t GetInvalidNodeCount() = 0;
    // Nodes whose own assignment was only found through the device history.
    virtual std::int32_t GetFuzzyNodeCount() = 0;
    virtual TAudioRoutingNodeAndResolveResultArray GetFuzzyNodes() = 0;
    // A copy of the lines node identifier "=" device identifier.
    virtual Ref<IStrings> GetAssignment() = 0;
    // Copies the lines in.
    virtual void SetAssignment(const Ref<IStrings>& iValue) = 0;
    // An empty device identifier removes the node's line.
    virtual void SetSingleAssignment(const QString& iNodeID, const QString& iDeviceID) = 0;
    // Raises "Unknown audio routing node ID: %s" for a node (or a default node on the
    // way) that is not in the table.
    virtual TAudioRoutingResolveResult Resolve(const QString& iNodeID) = 0;
};

class IPlaybackAudioRouting : public virtual IAudioRouting {
public:
    static constexpr TGUID IID = TGUID::FromString("{41F8A7C3-8DD8-4BA2-A725-FA273AB2EFF1}");

    using IAudioRouting::AddNode;
    // The node, and unless iClass is ncOther one region node per active region.
    virtual void AddNode(const QString& iNodeID, const QString& iDefaultNodeID,
        const QString& iDefaultDeviceID, const QString& iReadablePath, std::int32_t iPriority,
        TPlaybackRoutingNodeClass iClass, const QStringList& iBlockClasses)
        = 0;
    // Null when the playback device list does not hold the resolved device.
    virtual Ref<IPlaybackDevice> GetPlaybackDevice(const QString& iNodeID) = 0;
    // The node's device and that of each active region's node; every further region slot
    // holds the node's device.
    virtual TPlaybackDeviceSet GetPlaybackDevices(const QString& iNodeID) = 0;
};

class IRecordAudioRouting : public virtual IAudioRouting {
public:
    static constexpr TGUID IID = TGUID::FromString("{2E5626F8-3A6C-4D58-9AC8-367C52FEDC68}");

    // Null when the record device list does not hold the resolved device.
    virtual Ref<IRecordDevice> GetRecordDevice(const QString& iNodeID) = 0;
};
