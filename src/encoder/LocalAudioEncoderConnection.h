#pragma once

// TLocalAudioEncoderConnection: plays the connection's downmix of the encoder output on a
// local playback device (a transmitter line, a monitor) from the same mix that is
// streamed. Nothing is encoded.
//
// Connecting moves the downmix, unmuted, from the no-audio mixer into the mixer of the
// device named by "PlaybackDevice"; disconnecting moves it back, so the mix keeps running
// for the other connections. An empty or unknown device logs "Unknown playback device: %s"
// and leaves the connection in ecsError with its audio on the no-audio device.
//
// Threads: connects and disconnects on the activating thread, inside the connection's
// update; the device mixer pulls the downmix on the audio library's mixing thread.

#include "encoder/BaseEncoderConnection.h"

class ILocalAudioEncoderConnection : public virtual IEncoderConnection {
public:
    static constexpr TGUID IID = TGUID::FromString("{5B0E7C2A-3F91-4D86-A4C3-81E6D29B7F05}");

    virtual QString GetPlaybackDevice() = 0;
    // Restarts an active connection on the new device.
    virtual void SetPlaybackDevice(const QString& iValue) = 0;
};

class TLocalAudioEncoderConnection : public TBaseEncoderConnection,
                                     public virtual ILocalAudioEncoderConnection {
public:
    static const TClassInfo& ClassInfo();

    explicit TLocalAudioEncoderConnection(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetPlaybackDevice() override;
    void SetPlaybackDevice(const QString& iValue) override;

protected:
    void DoConnect() override;
    void DoDisconnect() override;
    Ref<IConfigValues> DoGetConfig() override;
    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;

private:
    // Moves the downmix into iMixer at full volume and makes it the playback mixer.
    void MoveDownmix(const Ref<IBassMixer>& iMixer);
    Ref<IBassMixer> NoAudioMixer();

    QString fPlaybackDevice;
};
