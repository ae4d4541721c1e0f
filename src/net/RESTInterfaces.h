#pragma once

// The contract between a REST host and its plugins. A plugin answers the requests it knows
// in the host's unauthenticated and authenticated phases: a JSON operation answers by
// assigning oResponse (leaving it null declines), a raw one by setting Handled (or Upgrade,
// or SendFile) in its response. The WebSocket events tell a plugin about the connections of
// the documents it upgraded.

#include "core/Interface.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

#include <QString>

#include <cstdint>

struct TRESTRequest {
    QString Method;
    QString Document;
    Ref<IStrings> Parameters;
    Ref<IPersistentStorage> UploadDocument;
};

struct TRawRESTRequest {
    QString Method;
    QString Document;
    Ref<IStrings> Parameters;
};

struct TRawRESTResponse {
    int ResponseNo = 0;
    QString ContentType;
    QString CharSet;
    QString Data;
    bool Handled = false;
    bool Upgrade = false;
    bool SendFile = false;
    QString Filename;
};

struct TRESTWSConnectionInfo {
    std::uint32_t ID = 0;
    QString IP;
    int Port = 0;
    int UserID = 0;
    QString UserName;
};

class IRESTRemote;

struct TRESTWSNewConnectionEvent {
    Ref<IRESTRemote> Remote;
    QString Document;
    TRESTWSConnectionInfo ConnectionInfo;
};

using TRESTWSConnectionClosedEvent = TRESTWSNewConnectionEvent;

struct TRESTWSTextDataEvent {
    Ref<IRESTRemote> Remote;
    QString Document;
    TRESTWSConnectionInfo ConnectionInfo;
    QString Data;
};

// The host that serves the plugins; what it offers beyond being a host is its own.
class IRESTRemote : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{5B7E58C1-0C7B-4C0E-9A55-6F3F4C1D2E71}");
};

class IRESTPlugin : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{8E0B4B2A-3D86-4F55-8E1F-2C9A7D41B6C3}");

    virtual QString GetObjectClassID() = 0;
    virtual void HandleRequestUnauthenticated(
        const TRESTRequest& iRequest, Ref<IPersistentStorage>& oResponse)
        = 0;
    virtual void HandleRequestRawUnauthenticated(
        const TRawRESTRequest& iRequest, TRawRESTResponse& oResponse)
        = 0;
    virtual void HandleRequest(const TRESTRequest& iRequest, Ref<IPersistentStorage>& oResponse)
        = 0;
    virtual void HandleRequestRaw(const TRawRESTRequest& iRequest, TRawRESTResponse& oResponse) = 0;
    virtual void WSNewConnection(const TRESTWSNewConnectionEvent& iEvent) = 0;
    virtual void WSConnectionClosed(const TRESTWSConnectionClosedEvent& iEvent) = 0;
    virtual void WSTextData(const TRESTWSTextDataEvent& iEvent) = 0;
};
