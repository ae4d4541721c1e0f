#pragma once

// TIcecastEncoderConnection: sends the encoder's stream to a mount point of an Icecast
// server (an HTTP PUT with Basic credentials, the stream's name, address, genre,
// description and bitrate as Ice- headers), updates the title through the server's
// admin/metadata request and polls admin/listclients for the listener count. The title
// update and the poll go over https when the Hostname begins with "https://".
//
// Threads: as its base (encoder/BaseShoutcastEncoderConnection.h).

#include "encoder/BaseShoutcastEncoderConnection.h"

class IIcecastEncoderConnection : public virtual IBaseShoutcastEncoderConnection {
public:
    static constexpr TGUID IID = TGUID::FromString("{B1E85F3A-7C42-4D9E-A06B-2F8D14C9E573}");

    virtual QString GetMount() = 0;
    virtual void SetMount(const QString& iValue) = 0;
};

class TIcecastEncoderConnection : public TBaseShoutcastEncoderConnection,
                                  public virtual IIcecastEncoderConnection {
public:
    static const TClassInfo& ClassInfo();

    explicit TIcecastEncoderConnection(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetMount() override { return ReadField(fMount); }
    void SetMount(const QString& iValue) override;
    // The mount with a leading "/"; "/" for none.
    QString GetMountPath();

    QString GetServerAddress() override;
    QString GetListenersURL() override;
    std::int32_t ParseListeners(const QString& iResponse) override;
    TEncoderConnectionCharset GetDefaultCharset() override;
    QString GetTitleUpdateURL(const QByteArray& iEncodedTitle) override;

protected:
    ~TIcecastEncoderConnection() override { StopThreads(); }
    void FillLogin(TStreamingSourceSession::TRequest& ioLogin) override;

private:
    // An admin address of the server with the source credentials.
    QString AdminURL(const QString& iPath, const QString& iQuery);

    QString fMount;
};
