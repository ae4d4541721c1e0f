#pragma once

// A routing: the node table, the assignment, and the cached result of each node's
// resolution against one device list (see AudioRoutingIntf.h for the rules). The cache
// is dropped by every change of the nodes or of the assignment, not by changes of the
// device list: devices are registered before the first resolution.
//
// Threads: any thread, under the routing's re-entrant lock; resolution takes the device
// list's lock inside (routing, then device list).

#include "audio/intf/AudioRoutingIntf.h"

#include "core/UpdateObject.h"

#include <QHash>

#include <memory>
#include <vector>

class TAudioRouting : public TUpdateObject, public virtual IAudioRouting {
public:
    static const TClassInfo& ClassInfo();

    // iDeviceList: what the nodes resolve against; it must be set.
    TAudioRouting(const Ref<IInstanceData>& iInstance, const Ref<IAudioDeviceList>& iDeviceList);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IAudioRouting
    void Assign(const Ref<IAudioRouting>& iOther) override;
    void AddNode(const QString& iNodeID, const QString& iDefaultNodeID,
        const QString& iDefaultDeviceID, const QString& iReadablePath, std::int32_t iPriority,
        const QStringList& iBlockClasses) override;
    void DeleteNodesByPrefix(const QString& iPrefix) override;
    TAudioRoutingNodeArray GetNodes() override;
    std::int32_t GetInvalidNodeCount() override;
    std::int32_t GetFuzzyNodeCount() override;
    TAudioRoutingNodeAndResolveResultArray GetFuzzyNodes() override;
    Ref<IStrings> GetAssignment() override;
    void SetAssignment(const Ref<IStrings>& iValue) override;
    void SetSingleAssignment(const QString& iNodeID, const QString& iDeviceID) override;
    TAudioRoutingResolveResult Resolve(const QString& iNodeID) override;

protected:
    ~TAudioRouting() override;

    const Ref<IAudioDeviceList>& DeviceList() const { return fDeviceList; }

private:
    struct TNodeInfo {
        TAudioRoutingNode Node;
        bool Resolved = false;
        // Set while the node is being resolved, to stop a cycle of default nodes.
        bool Resolving = false;
        TAudioRoutingResolveResult ResolveResult;
    };

    void InsertNode(const TAudioRoutingNode& iNode);
    TNodeInfo& FindNode(const QString& iNodeID);
    const TAudioRoutingResolveResult& ResolveNode(TNodeInfo& ioInfo);
    // Every node resolved; for the counts.
    TAudioRoutingNodeAndResolveResultArray ResolveAll();

    Ref<IAudioDeviceList> fDeviceList;
    Ref<IStrings> fAssignment;
    std::vector<std::unique_ptr<TNodeInfo>> fNodes;
    QHash<QString, TNodeInfo*> fNodeMap;
    std::int32_t fSequence = 0;
    bool fCacheValid = false;
};
