#pragma once

// TPlayoutRESTServer: the playout program's REST server, which serves every REST plugin
// the program's modules registered (the playlists, the item logger, the encoder, the
// scripts) through a TRESTPluginHost. Its settings are the section "RESTServer" of the
// program's configuration: "Enabled" (1 runs the server; off when missing), "Port"
// (kDefaultPort when missing), "BindAddress" ("127.0.0.1" when missing: this computer
// only) and the login, "User" and "Password" (the written form of TPasswordHash, or the
// password itself from an older file). Every request must sign in with that user over
// HTTP Basic (the server takes Basic only over TLS or from this computer); without a user
// configured every request is refused.
//
// Threads: created and destroyed by the run mode on the main thread; requests run on the
// server's connection threads.

#include "core/Interface.h"

#include <QString>

#include <memory>
#include <mutex>

class IInstanceData;
class TRESTPluginHost;
class TSimpleRESTServer;

class TPlayoutRESTServer {
public:
    static constexpr int kDefaultPort = 8088;

    // Starts the server when the settings enable it; raises when its port cannot be bound.
    explicit TPlayoutRESTServer(const Ref<IInstanceData>& iInstance);
    ~TPlayoutRESTServer();
    TPlayoutRESTServer(const TPlayoutRESTServer&) = delete;
    TPlayoutRESTServer& operator=(const TPlayoutRESTServer&) = delete;

    // The port bound; 0 when the server does not run.
    std::uint16_t BoundPort() const;

private:
    bool SignIn(const QString& iUser, const QString& iPassword);

    QString fUser;
    QString fPassword;
    // The digest of the last login that matched, so that the slow password check runs
    // once and not for every request.
    std::mutex fLock;
    QByteArray fAccepted;
    std::unique_ptr<TSimpleRESTServer> fServer;
    std::unique_ptr<TRESTPluginHost> fHost;
};
