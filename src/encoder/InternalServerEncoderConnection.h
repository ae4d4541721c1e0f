#pragma once

// TInternalServerEncoderConnection: serves the encoder's stream itself; listeners connect
// to "Port" of this computer and get the encoded stream directly (encoder/
// InternalStreamServer.h), without a streaming server. Of the encoder-library settings
// only "Port", "Hostname" (the address to listen on; empty: this computer only) and the
// stream format matter; it has no listener count and no stream titles. "MaxListeners"
// (100; 0: no limit) caps the listeners held at once.
//
// Connecting starts the encoder and the server on the activating thread: a missing
// encoder program or a port that is taken logs the reason and leaves ecsError, as does an
// encoder that ends later; nothing is retried until the connection is activated again.

#include "encoder/BaseBassEncEncoderConnection.h"

#include <memory>

class TInternalStreamServer;

class IInternalServerEncoderConnection : public virtual IBassEncEncoderConnection {
public:
    static constexpr TGUID IID = TGUID::FromString("{3E8A61D7-94B2-4C05-8F1E-D62C7B0A5934}");
};

class TInternalServerEncoderConnection : public TBaseBassEncEncoderConnection,
                                         public virtual IInternalServerEncoderConnection {
public:
    static const TClassInfo& ClassInfo();

    explicit TInternalServerEncoderConnection(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // The listeners being served now (for the tests; the connection reports none).
    int GetClientCount();
    // Connections the server could not take for want of a file descriptor (tests).
    int GetDescriptorFailures();
    std::int32_t GetMaxListeners() { return ReadField(fMaxListeners); }
    void SetMaxListeners(std::int32_t iValue)
    {
        UpdateField(fMaxListeners, iValue, cdECConnectionDetails);
    }

protected:
    ~TInternalServerEncoderConnection() override;

    void DoConnect() override;
    void DoDisconnect() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    void StopServer();
    void LogError(const QString& iText);
    static void DSPProc(audiolib::THandle iHandle, audiolib::THandle iChannel, float* ioSamples,
        std::uint32_t iSampleCount, void* iUser);

    std::unique_ptr<TInternalStreamServer> fServer;
    audiolib::THandle fDSP = 0;
    audiolib::THandle fDSPChannel = 0;
    std::uint64_t fGeneration = 0;
    std::int32_t fMaxListeners = 100;
};
