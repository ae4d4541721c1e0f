#pragma once

// TShoutcastEncoderConnection: sends the encoder's stream to a Shoutcast server. A
// version 1 server (StreamID empty) takes the source on the port after its own: the
// password line, the server's "OK2", then the icy- header lines. The title goes through
// the server's admin.cgi "updinfo", the listener count comes from its "viewxml" page.
// Both requests carry the password in their query, so they go over https when the
// Hostname begins with "https://". A StreamID makes it a version 2 server: the source
// logs in on the server's own port with the Ultravox 2.1 handshake (cipher key, login
// with the user name and password enciphered, content type, bitrate and icy- texts)
// and the titles travel inside the stream; the poll names the stream ID.
//
// Threads: as its base (encoder/BaseShoutcastEncoderConnection.h).

#include "encoder/BaseShoutcastEncoderConnection.h"

class IShoutcastEncoderConnection : public virtual IBaseShoutcastEncoderConnection {
public:
    static constexpr TGUID IID = TGUID::FromString("{6E2D94B7-1A5C-4F83-B9E0-C47A3D18F256}");

    virtual QString GetStreamID() = 0;
    virtual void SetStreamID(const QString& iValue) = 0;
};

class TShoutcastEncoderConnection : public TBaseShoutcastEncoderConnection,
                                    public virtual IShoutcastEncoderConnection {
public:
    static const TClassInfo& ClassInfo();

    explicit TShoutcastEncoderConnection(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetStreamID() override { return ReadField(fStreamID); }
    void SetStreamID(const QString& iValue) override;

    TBassStreamingFormats GetAllowedAudioFormats() override;
    QString GetServerAddress() override;
    QString GetListenersURL() override;
    std::int32_t ParseListeners(const QString& iResponse) override;
    TEncoderConnectionCharset GetDefaultCharset() override;
    QString GetTitleUpdateURL(const QByteArray& iEncodedTitle) override;

protected:
    ~TShoutcastEncoderConnection() override { StopThreads(); }
    void FillLogin(TStreamingSourceSession::TRequest& ioLogin) override;

private:
    // An admin.cgi address with the password and the mode, and the stream ID when set.
    QString AdminURL(const QString& iMode, const QString& iExtra);
    void FillVersion2Login(TStreamingSourceSession::TRequest& ioLogin);

    QString fStreamID;
};
