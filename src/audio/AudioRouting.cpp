/*
 * Holds audio routing nodes and a text assignment of device IDs to node IDs, and works out on
 * demand which device a node ends up on. The nodes are owned by a vector, with a hash from ID to
 * node beside it; both must change together. Methods that change nodes or assignment do so inside
 * an update scope, clear fCacheValid and set the matching change flag. Queries go through
 * ResolveNode, which follows default nodes recursively and stores its result in the node until the
 * next change.
 */
#include "audio/AudioRouting.h"

#include "core/Exception.h"
#include "core/StringsIntf.h"
#include "core/UpdateScope.h"

#include <algorithm>

const TClassInfo& TAudioRouting::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TAudioRouting, TUpdateObject>("TAudioRouting", Attributes());
    return sInfo;
}

TAudioRouting::TAudioRouting(
    const Ref<IInstanceData>& iInstance, const Ref<IAudioDeviceList>& iDeviceList)
    : TUpdateObject(iInstance)
    , fDeviceList(iDeviceList)
    , fAssignment(CreateStrings())
{
    if (!fDeviceList)
        throw Exception(QStringLiteral("An audio routing needs a device list"));
    fChangeMessage = QStringLiteral("AUDIOROUTING_CHANGE");
}

TAudioRouting::~TAudioRouting() = default;

HRESULT TAudioRouting::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAudioRouting>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

// The duplicate test precedes any change, so a failure leaves both containers as they were. Nodes
// live on the heap so that the pointers in fNodeMap survive growth of the vector. The caller holds
// the update scope and drops the cache.
void TAudioRouting::InsertNode(const TAudioRoutingNode& iNode)
{
    if (fNodeMap.contains(iNode.NodeID))
        throw Exception(QStringLiteral("Duplicate audio routing node: %1").arg(iNode.NodeID));
    auto info = std::make_unique<TNodeInfo>();
    info->Node = iNode;
    fNodeMap.insert(iNode.NodeID, info.get());
    fNodes.push_back(std::move(info));
}

void TAudioRouting::Assign(const Ref<IAudioRouting>& iOther)
{
    // Taken first, so that assigning a routing to itself keeps its nodes.
    const TAudioRoutingNodeArray nodes = iOther->GetNodes();
    Ref<IStrings> assignment = iOther->GetAssignment();
    TUpdateScope update(this);
    fNodes.clear();
    fNodeMap.clear();
    for (const TAudioRoutingNode& node : nodes)
        InsertNode(node);
    fAssignment->Assign(assignment);
    fCacheValid = false;
    fChanged |= NODES_CHANGED | ASSIGNMENT_CHANGED;
    update.End();
}

void TAudioRouting::AddNode(const QString& iNodeID, const QString& iDefaultNodeID,
    const QString& iDefaultDeviceID, const QString& iReadablePath, std::int32_t iPriority,
    const QStringList& iBlockClasses)
{
    TUpdateScope update(this);
    // The sequence number is taken before InsertNode runs, so a rejected duplicate still uses one
    // up.
    TAudioRoutingNode node { iNodeID, iDefaultNodeID, iDefaultDeviceID, iReadablePath, iPriority,
        fSequence++, iBlockClasses };
    InsertNode(node);
    fCacheValid = false;
    fChanged |= NODES_CHANGED;
    update.End();
}

// The prefix is compared as plain text, so "out" also removes "output". Assignments of removed
// nodes are kept, and a node added again under the same ID picks its old one up. A remaining node
// that has to fall back on a removed one raises when it is resolved.
void TAudioRouting::DeleteNodesByPrefix(const QString& iPrefix)
{
    TUpdateScope update(this);
    std::erase_if(fNodes, [&](const std::unique_ptr<TNodeInfo>& info) {
        if (!info->Node.NodeID.startsWith(iPrefix))
            return false;
        fNodeMap.remove(info->Node.NodeID);
        return true;
    });
    fChanged |= NODES_CHANGED;
    fCacheValid = false;
    update.End();
}

TAudioRoutingNodeArray TAudioRouting::GetNodes()
{
    TReadScope read(this);
    TAudioRoutingNodeArray nodes;
    nodes.reserve(fNodes.size());
    for (const auto& info : fNodes)
        nodes.push_back(info->Node);
    return nodes;
}

TAudioRoutingNodeAndResolveResultArray TAudioRouting::ResolveAll()
{
    // An update scope and not a read scope, because resolving writes to the nodes' cached results.
    // No change flag is set. One node that cannot be resolved makes the whole call raise.
    TUpdateScope update(this);
    TAudioRoutingNodeAndResolveResultArray all;
    all.reserve(fNodes.size());
    for (const auto& info : fNodes)
        all.push_back({ info->Node, ResolveNode(*info) });
    update.End();
    return all;
}

std::int32_t TAudioRouting::GetInvalidNodeCount()
{
    const auto all = ResolveAll();
    return static_cast<std::int32_t>(std::count_if(all.begin(), all.end(),
        [](const TAudioRoutingNodeAndResolveResult& n) { return n.ResolveResult.IsInvalid; }));
}

TAudioRoutingNodeAndResolveResultArray TAudioRouting::GetFuzzyNodes()
{
    auto all = ResolveAll();
    // Inherited results are left out, so a fuzzy match is listed at the node whose own assignment
    // caused it and not again at the nodes that default to it.
    std::erase_if(all, [](const TAudioRoutingNodeAndResolveResult& n) {
        return n.ResolveResult.IsInherited || !n.ResolveResult.DeviceLookupResult.Fuzzy;
    });
    return all;
}

std::int32_t TAudioRouting::GetFuzzyNodeCount()
{
    return static_cast<std::int32_t>(GetFuzzyNodes().size());
}

Ref<IStrings> TAudioRouting::GetAssignment()
{
    TReadScope read(this);
    // A copy, so that edits by the caller cannot change the assignment behind the cache.
    return fAssignment->Clone();
}

void TAudioRouting::SetAssignment(const Ref<IStrings>& iValue)
{
    TUpdateScope update(this);
    // Null clears the assignment, which sends the nodes back to their defaults.
    if (iValue)
        fAssignment->Assign(iValue);
    else
        fAssignment->Clear();
    fCacheValid = false;
    fChanged |= ASSIGNMENT_CHANGED;
    update.End();
}

void TAudioRouting::SetSingleAssignment(const QString& iNodeID, const QString& iDeviceID)
{
    TUpdateScope update(this);
    fAssignment->SetValue(iNodeID, iDeviceID);
    fCacheValid = false;
    fChanged |= ASSIGNMENT_CHANGED;
    update.End();
}

TAudioRouting::TNodeInfo& TAudioRouting::FindNode(const QString& iNodeID)
{
    // value() yields a null pointer for an unknown ID and adds no entry to the map.
    TNodeInfo* info = fNodeMap.value(iNodeID);
    if (!info)
        throw Exception(QStringLiteral("Unknown audio routing node ID: %1").arg(iNodeID));
    return *info;
}

TAudioRoutingResolveResult TAudioRouting::Resolve(const QString& iNodeID)
{
    TUpdateScope update(this);
    // Copied while the scope is open, because ResolveNode returns a reference into the node's
    // cache.
    TAudioRoutingResolveResult result = ResolveNode(FindNode(iNodeID));
    update.End();
    return result;
}

// Tries the assigned device, or the node's own default device when none is assigned, then the
// default node, and last the device list's default. An assigned device that is not found goes
// straight on to the default node; the node's own default device is not tried. A raise leaves
// nothing cached for the node, so the next call tries again.
const TAudioRoutingResolveResult& TAudioRouting::ResolveNode(TNodeInfo& ioInfo)
{
    if (!fCacheValid) {
        // Changes only clear fCacheValid; the marks on the nodes are reset here, once, by the
        // first resolution afterwards.
        for (const auto& info : fNodes)
            info->Resolved = false;
        fCacheValid = true;
    }
    if (ioInfo.Resolved)
        return ioInfo.ResolveResult;
    // If A defaults to B and B to A and neither finds a device, resolving A comes back to A while
    // its mark is set and raises with A's ID, instead of recursing without end.
    if (ioInfo.Resolving)
        throw Exception(QStringLiteral("Audio routing nodes default to each other: %1")
                            .arg(ioInfo.Node.NodeID));

    TAudioRoutingResolveResult result;
    QString deviceID = fAssignment->GetValue(ioInfo.Node.NodeID);
    const bool fromDefault = deviceID.isEmpty();
    if (fromDefault)
        deviceID = ioInfo.Node.DefaultDeviceID;
    bool invalid = false;
    bool done = false;
    if (!deviceID.isEmpty()) {
        const TAudioDeviceLookupResult lookup = fDeviceList->Lookup(deviceID);
        if (lookup.Found) {
            result.DeviceLookupResult = lookup;
            result.IsInherited = fromDefault;
            done = true;
        } else {
            invalid = true;
        }
    }
    if (!done) {
        if (!ioInfo.Node.DefaultNodeID.isEmpty()) {
            ioInfo.Resolving = true;
            try {
                result = ResolveNode(FindNode(ioInfo.Node.DefaultNodeID));
            } catch (...) {
                // The mark must be cleared on failure too, or later calls would report a cycle
                // that does not exist.
                ioInfo.Resolving = false;
                throw;
            }
            ioInfo.Resolving = false;
        } else if (Ref<IAudioDevice> device = fDeviceList->GetDefaultDevice()) {
            result.DeviceLookupResult = { true, false, device->GetID(), device->GetDisplayName() };
        }
        // An empty device list leaves the result not found rather than naming no device.
        result.IsInherited = true;
        // Overwrites the flag copied from the default node, so only the node with the bad ID
        // counts as invalid. If B is assigned a missing device and defaults to A, B gets A's
        // device with IsInvalid set; a node C without a device of its own that defaults to B gets
        // the same device with the flag clear.
        result.IsInvalid = invalid;
    }
    ioInfo.ResolveResult = result;
    ioInfo.Resolved = true;
    return ioInfo.ResolveResult;
}
