#pragma once

// TBaseBassEncEncoderConnection: the base of the connections that encode the stream with
// an external encoder program and send it on (the streaming-server source connections
// and the built-in server). It holds the server address, the stream format and its
// parameters, the metadata the servers announce, and builds the encoder's command line.
// Starting the encoder and the server connection is the subclasses' work.
//
// Every connection of this family encodes a stereo downmix of its regions, whatever the
// encoder's channel count. Every setter marks cdECConnectionDetails, so a change
// restarts an active connection.
//
// The encoder programs read raw stereo 16-bit little-endian signed PCM on standard input
// and write the stream to standard output. GetEncoderCommandLine is the line as shown to
// and stored by the user; GetEncoderArguments is the same command as an argument vector
// (program first), which is how it is started: never through a shell, so nothing in the
// options can run anything but the encoder.
//
// Threads: as every connection (encoder/BaseEncoderConnection.h).

#include "encoder/BaseEncoderConnection.h"

#include <QStringList>

class IBassEncEncoderConnection : public virtual IEncoderConnection {
public:
    static constexpr TGUID IID = TGUID::FromString("{8F4D2B71-6A3C-4E58-9D17-C0B5E3A94F26}");

    virtual QString GetHostname() = 0;
    virtual void SetHostname(const QString& iValue) = 0;
    virtual std::int32_t GetPort() = 0;
    virtual void SetPort(std::int32_t iValue) = 0;
    virtual TBassStreamingFormat GetAudioFormat() = 0;
    virtual void SetAudioFormat(TBassStreamingFormat iValue) = 0;
    // kbit/s.
    virtual std::int32_t GetBitrate() = 0;
    virtual void SetBitrate(std::int32_t iValue) = 0;
    virtual TAudioMode GetMode() = 0;
    virtual void SetMode(TAudioMode iValue) = 0;
    // Extra encoder arguments; for sfCustom the whole command line.
    virtual QString GetEncoderOptions() = 0;
    virtual void SetEncoderOptions(const QString& iValue) = 0;
    // The content type of a custom-format stream.
    virtual QString GetMimeType() = 0;
    virtual void SetMimeType(const QString& iValue) = 0;
    // The stream name.
    virtual QString GetTitle() = 0;
    virtual void SetTitle(const QString& iValue) = 0;
    virtual QString GetURL() = 0;
    virtual void SetURL(const QString& iValue) = 0;
    virtual QString GetGenre() = 0;
    virtual void SetGenre(const QString& iValue) = 0;
    virtual QString GetAIM() = 0;
    virtual void SetAIM(const QString& iValue) = 0;
    virtual QString GetIRC() = 0;
    virtual void SetIRC(const QString& iValue) = 0;
    virtual QString GetICQ() = 0;
    virtual void SetICQ(const QString& iValue) = 0;
    virtual QString GetDescription() = 0;
    virtual void SetDescription(const QString& iValue) = 0;
    // Whether to poll the server for its listener count.
    virtual bool GetCountListeners() = 0;
    virtual void SetCountListeners(bool iValue) = 0;
    // The formats the connection can send.
    virtual TBassStreamingFormats GetAllowedAudioFormats() = 0;
};

class TBaseBassEncEncoderConnection : public TBaseEncoderConnection,
                                      public virtual IBassEncEncoderConnection {
public:
    static const TClassInfo& ClassInfo();

    explicit TBaseBassEncEncoderConnection(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetHostname() override { return ReadField(fHostname); }
    void SetHostname(const QString& iValue) override { Store(fHostname, iValue); }
    std::int32_t GetPort() override { return ReadField(fPort); }
    void SetPort(std::int32_t iValue) override { Store(fPort, iValue); }
    TBassStreamingFormat GetAudioFormat() override { return ReadField(fAudioFormat); }
    void SetAudioFormat(TBassStreamingFormat iValue) override { Store(fAudioFormat, iValue); }
    std::int32_t GetBitrate() override { return ReadField(fBitrate); }
    void SetBitrate(std::int32_t iValue) override { Store(fBitrate, iValue); }
    TAudioMode GetMode() override { return ReadField(fMode); }
    void SetMode(TAudioMode iValue) override { Store(fMode, iValue); }
    QString GetEncoderOptions() override { return ReadField(fEncoderOptions); }
    void SetEncoderOptions(const QString& iValue) override { Store(fEncoderOptions, iValue); }
    QString GetMimeType() override { return ReadField(fMimeType); }
    void SetMimeType(const QString& iValue) override { Store(fMimeType, iValue); }
    QString GetTitle() override { return ReadField(fTitle); }
    void SetTitle(const QString& iValue) override { Store(fTitle, iValue); }
    QString GetURL() override { return ReadField(fURL); }
    void SetURL(const QString& iValue) override { Store(fURL, iValue); }
    QString GetGenre() override { return ReadField(fGenre); }
    void SetGenre(const QString& iValue) override { Store(fGenre, iValue); }
    QString GetAIM() override { return ReadField(fAIM); }
    void SetAIM(const QString& iValue) override { Store(fAIM, iValue); }
    QString GetIRC() override { return ReadField(fIRC); }
    void SetIRC(const QString& iValue) override { Store(fIRC, iValue); }
    QString GetICQ() override { return ReadField(fICQ); }
    void SetICQ(const QString& iValue) override { Store(fICQ, iValue); }
    QString GetDescription() override { return ReadField(fDescription); }
    void SetDescription(const QString& iValue) override { Store(fDescription, iValue); }
    bool GetCountListeners() override { return ReadField(fCountListeners); }
    void SetCountListeners(bool iValue) override { Store(fCountListeners, iValue); }
    // All five here; subclasses narrow it.
    TBassStreamingFormats GetAllowedAudioFormats() override;

    // The sample rate of the downmix; raises "Error determining stream samplerate for
    // encoder %s: %s" when there is none to read.
    std::int32_t GetStreamSamplerate();
    // The encoder's command line for the format, rate, bitrate, mode and options: empty
    // parts keep their blanks. Raises as GetStreamSamplerate.
    QString GetEncoderCommandLine();
    // The same command as an argument vector: the fixed parts as they stand, the options
    // split as a command line is (quotes keep blanks), empty parts left out.
    QStringList GetEncoderArguments();
    // By format: "audio/mpeg", "audio/ogg", or the MIMEType setting for custom streams.
    QString GetContentType();

    // The parts of the command line, each one blank apart in the text; for the tests and
    // the two getters above.
    static QStringList EncoderCommandParts(TBassStreamingFormat iFormat, TAudioMode iMode,
        std::int32_t iRate, std::int32_t iBitrate, const QString& iOptions);
    static QStringList PartsToArguments(const QStringList& iParts);

protected:
    ~TBaseBassEncEncoderConnection() override = default;

    QString fHostname;
    std::int32_t fPort = 8000;
    TBassStreamingFormat fAudioFormat = sfMP3;
    std::int32_t fBitrate = 128;
    TAudioMode fMode = amJointStereo;
    QString fEncoderOptions;
    QString fMimeType;
    QString fTitle;
    QString fURL;
    QString fGenre;
    QString fAIM;
    QString fIRC;
    QString fICQ;
    QString fDescription;
    bool fCountListeners = true;

private:
    template <class T> void Store(T& ioField, const T& iValue)
    {
        UpdateField(ioField, iValue, cdECConnectionDetails);
    }
    QStringList CurrentParts();
};
