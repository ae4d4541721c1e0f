#pragma once

// TBaseTCPRemote: the base of the remotes that talk to a peer over TCP, at "Host" and
// "Port". The connection is made by the first text sent while the remote is switched on
// and kept until it is switched off or the peer changes (a new host or port restarts a
// running remote). A connection the peer has closed is made again for the next text.
// What the peer sends is read and dropped before each text, so that a closed connection
// is seen before anything is written into it.
//
// A text that cannot reach the peer raises: no host, a port outside 1 to 65535, a
// switched-off remote, a peer that does not answer within Timeout ms or does not take the
// text within Timeout ms, a connection refused or broken.
//
// Threads: SendString and WriteLine from any thread, one text at a time (a lock of the
// connection's own, never held while the remote's lock is taken). Switching off waits for
// a text being sent at most one poll slice (PollSlice ms), since the sender looks at the
// switch between slices.

#include "remotes/BaseRemote.h"

#include <QByteArray>

#include <atomic>
#include <mutex>

class TBaseTCPRemote : public TBaseRemote, public virtual ITCPRemote {
public:
    static constexpr int Timeout = 5000;
    static constexpr int PollSlice = 100;

    static const TClassInfo& ClassInfo();

    explicit TBaseTCPRemote(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // ITCPRemote
    QString GetHost() override;
    void SetHost(const QString& iValue) override;
    std::int32_t GetPort() override;
    void SetPort(std::int32_t iValue) override;
    void SendString(const QString& iValue) override;
    void WriteLine(const QString& iValue) override;

protected:
    ~TBaseTCPRemote() override;

    // The class description with the peer: "TCP/IP console (studio:9100)".
    QString GetDescription() override;
    void DoActivate() override;
    void DoDeactivate() override;

    QString fHost;
    std::int32_t fPort = 0;

private:
    // Under fConnectionLock.
    void Send(const QString& iHost, std::int32_t iPort, const QByteArray& iData);
    void Connect(const QString& iHost, std::int32_t iPort);
    // Drops what the peer sent; false when it has closed the connection.
    bool DrainPeer();
    // -1 when the peer does not take the bytes in time (errno ETIMEDOUT) or the connection
    // fails (errno set); the bytes sent so far in ioSent.
    int WriteAll(const QByteArray& iData, qsizetype& ioSent);
    void Disconnect();

    std::mutex fConnectionLock;
    int fSocket = -1;
    std::atomic<bool> fRunning { false };
};
