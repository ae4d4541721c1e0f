/*
 * Lets a test see what a plugin sends its effect while the effect still processes real samples.
 * Once Wrap has run, new effects of the wrapped types sit inside a TUnit, which counts itself and
 * copies each record into the shared TFXRecorder before passing it on. The recorder is one object
 * for the whole process, so counts, records and the refusal flag carry over between tests unless
 * reset. TConstant and ReadFrame supply samples and pull them through the effects; TProgressLog
 * works apart from them.
 */
#pragma once

// Support of the sound-processing plugin tests: an instance with a factory that knows
// the plugin classes and a system log in memory; a recorder of the parameter records
// that reach the layer's effects (wrapping the real effects, so the sound is processed
// as ever); channels of known samples; and a progress indicator that writes down what
// it was asked.

#include "audio/BassDSPPluginIntf.h"

#include "core/ProgressIndicatorIntf.h"
#include "core/RefCountedImpl.h"
#include "core/StringsIntf.h"

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/FXUnit.h"

#include "support/FactoryStub.h"
#include "support/InstanceStub.h"
#include "support/MemorySystemLog.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace dsptest {

// The parameter records the layer's effects of the wrapped types were given, as cells.
class TFXRecorder {
public:
    static TFXRecorder& Get()
    {
        static TFXRecorder recorder;
        return recorder;
    }

    struct TCall {
        std::uint32_t Type;
        std::vector<std::uint32_t> Cells;
    };

    // Wraps the effect types (once) so that every record they are given is kept.
    void Wrap()
    {
        std::lock_guard lock(fMutex);
        // Wrapping again would put a TUnit inside a TUnit, so each record would be listed twice
        // and each effect counted twice.
        if (fWrapped)
            return;
        fWrapped = true;
        // The number is the record's length in 4-byte cells, so 6 means 24 bytes are copied; -1
        // selects the mask array instead.
        const std::pair<std::uint32_t, int> types[]
            = { { audiolib::fx::Volume, 2 }, { audiolib::fx::DynamicAmp, 6 },
                  { audiolib::fx::Compressor, 4 }, { audiolib::fx::Compressor2, 6 },
                  { audiolib::fx::Echo4, 6 }, { audiolib::fx::Mix, -1 } };
        for (const auto& [type, cells] : types) {
            // The previous factory is known only once RegisterFXType returns, after the lambda has
            // been made. Both share this heap slot, which the assignment fills; a factory captured
            // by value would still be empty.
            auto inner = std::make_shared<audiolib::TFXFactory>();
            *inner = audiolib::RegisterFXType(type,
                [this, type = type, cells = cells, inner](
                    std::uint32_t iRate, std::uint32_t iChannels) {
                    return std::unique_ptr<audiolib::TFXUnit>(
                        new TUnit(*this, type, cells, iChannels, (*inner)(iRate, iChannels)));
                });
        }
    }
    std::vector<TCall> Calls()
    {
        std::lock_guard lock(fMutex);
        return fCalls;
    }
    void Clear()
    {
        std::lock_guard lock(fMutex);
        fCalls.clear();
        // fLive is left alone: existing units still subtract themselves when destroyed, so zeroing
        // it with one effect installed would end at -1.
        fCreated = 0;
    }
    int Live()
    {
        std::lock_guard lock(fMutex);
        return fLive;
    }
    int Created()
    {
        std::lock_guard lock(fMutex);
        return fCreated;
    }
    // The next records are refused.
    void Refuse(bool iValue)
    {
        std::lock_guard lock(fMutex);
        fRefuse = iValue;
    }

private:
    class TUnit : public audiolib::TFXUnit {
    public:
        TUnit(TFXRecorder& iOwner, std::uint32_t iType, int iCells, std::uint32_t iChannels,
            std::unique_ptr<audiolib::TFXUnit> iInner)
            : fOwner(iOwner)
            , fType(iType)
            , fCells(iCells)
            , fChannels(iChannels)
            , fInner(std::move(iInner))
        {
            std::lock_guard lock(fOwner.fMutex);
            ++fOwner.fLive;
            ++fOwner.fCreated;
        }
        ~TUnit() override
        {
            std::lock_guard lock(fOwner.fMutex);
            --fOwner.fLive;
        }
        // A refused record still shows up in Calls, but the inner effect never gets it and goes on
        // processing with its earlier parameters.
        bool SetParameters(const void* iParams) override
        {
            TCall call { fType, {} };
            if (fCells < 0) {
                const auto* masks = static_cast<const audiolib::TMixFXParams*>(iParams)->Masks;
                call.Cells.assign(masks, masks + 30);
            } else {
                call.Cells.resize(static_cast<std::size_t>(fCells));
                std::memcpy(call.Cells.data(), iParams, call.Cells.size() * 4);
            }
            {
                // This block frees the mutex before the inner effect is called, so a call back
                // into the recorder from there would not deadlock.
                std::lock_guard lock(fOwner.fMutex);
                fOwner.fCalls.push_back(call);
                if (fOwner.fRefuse)
                    return false;
            }
            return fInner->SetParameters(iParams);
        }
        bool GetParameters(void* oParams) const override { return fInner->GetParameters(oParams); }
        void Process(float* ioBuffer, int iFrames, int iChannels) override
        {
            fInner->Process(ioBuffer, iFrames, iChannels);
        }
        bool HandsOverParameters() const override { return fInner->HandsOverParameters(); }

    private:
        TFXRecorder& fOwner;
        std::uint32_t fType;
        int fCells;
        std::uint32_t fChannels;
        std::unique_ptr<audiolib::TFXUnit> fInner;
    };

    std::mutex fMutex;
    bool fWrapped = false;
    bool fRefuse = false;
    std::vector<TCall> fCalls;
    int fLive = 0;
    int fCreated = 0;
};

inline float CellFloat(std::uint32_t iCell)
{
    // Copying the bytes keeps the bit pattern: 0x3F800000 gives 1.0, where converting the number
    // would give 1065353216.
    float f;
    std::memcpy(&f, &iCell, 4);
    return f;
}

// A procedure stream of a constant value on every channel, endless.
struct TConstant {
    float Value = 1.0f;
    std::uint32_t Channels = 2;
    static std::uint32_t Proc(audiolib::THandle, void* oBuffer, std::uint32_t iLength, void* iUser)
    {
        auto* self = static_cast<TConstant*>(iUser);
        auto* f = static_cast<float*>(oBuffer);
        // iLength is in bytes, so 512 bytes are 128 samples, or 64 stereo frames. Value is read
        // afresh on each call, so changing it after Create affects later blocks.
        for (std::uint32_t i = 0; i < iLength / 4; ++i)
            f[i] = self->Value;
        return iLength;
    }
    // The stream is given this object's address, so the object must stay in place for as long as
    // the channel is read. Freeing the handle is left to the caller.
    audiolib::THandle Create()
    {
        return audiolib::CreateProcStream(44100, Channels,
            audiolib::flags::SampleFloat | audiolib::flags::StreamDecode, &TConstant::Proc, this);
    }
};

// The first frame of a block read from the channel.
inline std::vector<float> ReadFrame(audiolib::THandle iChannel, std::uint32_t iChannels)
{
    // Each call asks for 64 frames, not one: with two channels that is 128 floats, of which the
    // first 2 are returned. iChannels must match the channel's own count.
    std::vector<float> block(64 * iChannels);
    audiolib::ReadData(iChannel, block.data(), static_cast<std::uint32_t>(block.size() * 4));
    block.resize(iChannels);
    return block;
}

// A progress indicator that writes down its phases and nested indicators.
class TProgressLog : public TRefCountedImpl<IProgressIndicator> {
public:
    QStringList Lines;

    Ref<IProgressIndicatorAccess> StartProgressWithCount(
        std::int32_t iCount, TProgressRateMode iRateMode) override
    {
        Lines.append(QStringLiteral("count %1 %2").arg(iCount).arg(int(iRateMode)));
        return Ref<IProgressIndicatorAccess>(new TAccess(*this));
    }
    Ref<IProgressIndicatorAccess> StartProgressWithItems(const Ref<IStrings>& iItems) override
    {
        // A null list is logged as a count of 0.
        return StartProgressWithCount(iItems ? iItems->GetCount() : 0, rmNumber);
    }
    Ref<ISimpleProgressIndicatorAccess> StartSimpleProgress(
        std::int64_t, TProgressRateMode iRateMode) override
    {
        Lines.append(QStringLiteral("simple %1").arg(int(iRateMode)));
        return Ref<ISimpleProgressIndicatorAccess>(new TSimple);
    }

private:
    class TSimple : public TRefCountedImpl<ISimpleProgressIndicatorAccess> {
    public:
        void SetPosition(std::int64_t) override { }
        void StepIt() override { }
    };
    class TAccess : public TRefCountedImpl<IProgressIndicatorAccess> {
    public:
        explicit TAccess(TProgressLog& iLog)
            : fLog(iLog)
        {
        }
        Ref<IProgressIndicator> CreateProgressIndicator(
            const QString& iTitle, bool iAllow, TAutoClose iAutoClose) override
        {
            fLog.Lines.append(
                QStringLiteral("sub %1 %2 %3").arg(iTitle).arg(iAllow).arg(int(iAutoClose)));
            // Handing back the log itself puts nested phases into the same Lines, in call order
            // and with no mark of depth.
            return Ref<IProgressIndicator>(&fLog);
        }

    private:
        // Not a counted reference, so the log must outlive the access object.
        TProgressLog& fLog;
    };
};

} // namespace dsptest
