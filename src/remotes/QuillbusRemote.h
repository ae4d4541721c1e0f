#pragma once

// TQuillbusRemote: the program as a node on the console network of the K&V mixing
// systems (class "Quillbus", "K&V OVRIX/KAVO (Quillbus)"), through the maker's library
// (remotes/QbxLibrary.h). The node offers 128 objects, numbered 1024 on: 64 actuators
// (1024 to 1087), through which the console runs a configured command when one is set on
// (any data but 0) and another when it is set off, then 64 sensors (1088 to 1151), which
// scripts set to show states on the console. Settings: "CommunicationMode" ("TCP", "UDP",
// "Ethernet"), "IP" and "Port" (34848) for TCP and UDP, "EthernetDevice" (the adapter's
// MAC address), "Address" (the node's network address, 4660) and "UniqueID" (1, at most
// 65535); the commands as "ActuatorOn%d"/"ActuatorOff%d" (0 to 63), only those set are
// written. A changed command takes effect with the next write.
//
// Switched on, the remote opens the connection, hands the library the node description and
// the object table (fields of the remote, which stay in place and unchanged until the
// handler is freed) and starts the interface; switched off, it frees the handler, after
// which no callback runs. Without the library the remote cannot be switched on and says so.
//
// Threads: the library calls the set-actuator-data callback on a thread of its own; the
// callback reaches only fCallback (never the remote or its lock) and posts a
// "QUILLBUS_COMMAND" message [actuator, data] to the remote's queue, on whose thread the
// command is posted, in the order the writes came. SetSensor from any thread (scripts),
// under the remote's lock, so that the handler cannot be freed meanwhile.

#include "remotes/BaseRemote.h"
#include "remotes/QbxApi.h"
#include "remotes/QuillbusIntf.h"

#include <array>

class IMessageDispatcher;
class TQbxLibrary;

class TQuillbusRemote : public TBaseRemote, public virtual IQuillbusRemote {
public:
    static const TClassInfo& ClassInfo();

    explicit TQuillbusRemote(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IQuillbusRemote
    TQuillbusRemoteConfigData GetConfigData() override;
    void SetConfigData(const TQuillbusRemoteConfigData& iValue) override;
    void SetSensor(std::int32_t iIndex, bool iState) override;

    // What the set-actuator-data callback reaches: where it posts.
    struct TCallbackInfo {
        IMessageDispatcher* Dispatcher = nullptr;
        TMessageHandle MessageHandle = 0;
        TObjectID Sender = 0;
    };

    // The object table as the library sees it (filled once, when the remote is made).
    const std::array<qbx_object, QuillbusObjectCount>& Objects() const { return fObjects; }

protected:
    ~TQuillbusRemote() override;

    Ref<IConfigValues> DoGetConfig() override;
    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;
    void DoActivate() override;
    void DoDeactivate() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    void FillNodeInfo();
    qbx_interface* OpenInterface(char* oError);

    TCommunicationMode fCommunicationMode = cmTCP;
    QString fIP;
    std::int32_t fPort = 34848;
    QString fEthernetDevice;
    std::int32_t fAddress = 0x1234;
    std::int32_t fUniqueID = 1;
    TQuillbusRemoteConfigData fConfigData;

    Ref<IMessageDispatcher> fDispatcher;
    TCallbackInfo fCallback;
    const TQbxLibrary* fLibrary = nullptr;
    qbx_node_info fNodeInfo {};
    std::array<qbx_object, QuillbusObjectCount> fObjects {};
    // Null while off.
    qbx_handler* fHandler = nullptr;
};
