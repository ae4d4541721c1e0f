#pragma once

// TTempoStream: a channel that plays a decoding stream faster or slower without a
// change of pitch, and higher or lower without a change of speed, on SoundTouch. It owns
// its source (the source's handle went away when it was made) and pulls it as it is
// pulled itself, in real time or not.
//
// Its timeline is the source's: positions, the length, seeks and syncs count source
// frames, so cue points stay where they are at any tempo; the position moves on by
// tempo × the frames delivered, and the stream ends when that reaches the source's end.
//
// Attributes: Tempo in percent (0 normal, -95 ... 5000) reaches the audio thread through
// an atomic and is applied at the start of a pull; TempoPitch in semitones (-60 ... 60)
// rebuilds the transposer's filters, which allocates, so it is applied under the
// channel's lock on the calling thread (a real-time pull meanwhile makes up the block).

#include "platform/audiolib/internal/Channel.h"

#include <atomic>
#include <memory>
#include <vector>

namespace soundtouch {
class SoundTouch;
}

namespace audiolib {

class TTempoStream : public TChannel {
public:
    TTempoStream(std::shared_ptr<TChannel> iSource, std::uint32_t iFlags);
    ~TTempoStream() override;

    const std::shared_ptr<TChannel>& Source() const { return fSource; }

    std::uint32_t Type() const override { return fSource->Type(); }
    QString FileName() const override { return fSource->FileName(); }
    std::int64_t LengthFrames() const override { return fSource->LengthFrames(); }
    QByteArray Tags(TTagType iType) override { return fSource->Tags(iType); }
    void CloseSource() override { fSource->CloseSource(); }
    void PrepareRealTime() override { fSource->PrepareRealTime(); }

    bool HasAttribute(TAttribute iAttribute) const override;
    bool SetAttribute(TAttribute iAttribute, float iValue, TErrorCode& oError) override;
    bool GetAttribute(TAttribute iAttribute, float& oValue, TErrorCode& oError) override;

protected:
    int ReadSource(float* oBuffer, int iFrames, bool& oEnded, bool& oStalled) override;
    bool SeekSource(std::int64_t iFrame, TErrorCode& oError) override;
    std::int64_t FramesToReach(std::int64_t iDistance) override;
    std::int64_t AdvancePosition(
        std::int64_t iPosition, int iFrames, std::int64_t iTarget) override;

private:
    static constexpr int kBlock = 1024; // source frames pulled at a time

    void ApplyTempo();
    double Ratio() const { return fRatio; }

    std::shared_ptr<TChannel> fSource;
    std::unique_ptr<soundtouch::SoundTouch> fStretch;
    std::vector<float> fBuffer; // kBlock source frames; zero while flushing
    std::atomic<float> fTempo { 0 };
    std::atomic<float> fPitch { 0 };
    // The puller's (lock held).
    float fAppliedTempo = 0;
    double fRatio = 1.0; // source frames per delivered frame
    double fExact = 0; // the source position of the next delivered frame
    std::int64_t fSourceRead = 0; // source frames put into the stretcher, in source frames
    bool fSourceEnded = false;
};

} // namespace audiolib
