#pragma once

// TRESTPluginHost: serves REST plugins through a TSimpleRESTServer. In each of the server's
// JSON and raw phases, unauthenticated and authenticated, the plugins are asked in their
// order until one answers, with the request's method, document, parameters and upload
// document; a raw reply starts as status 200. An upgrade answer upgrades the document;
// the WebSocket events of the server reach every plugin with the connection's details.
//
// Threads: as the server's events (its workers); the plugin list is fixed
// while the server runs.

#include "net/RESTInterfaces.h"

#include <vector>

class TSimpleRESTServer;
class TSimpleWSConnection;

class TRESTPluginHost {
public:
    // Installs the host's handlers on the server; iRemote is what the WebSocket events
    // name as the host (may be null).
    TRESTPluginHost(TSimpleRESTServer& iServer, std::vector<Ref<IRESTPlugin>> iPlugins,
        Ref<IRESTRemote> iRemote = {});

    // The details of an upgraded connection that the plugins' WebSocket events carry.
    static TRESTWSConnectionInfo ConnectionInfo(TSimpleWSConnection& iConnection);

private:
    std::vector<Ref<IRESTPlugin>> fPlugins;
    Ref<IRESTRemote> fRemote;
};
