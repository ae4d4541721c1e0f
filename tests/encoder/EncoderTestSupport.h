#pragma once

// What the streaming-encoder tests share: an instance in playout mode with the real audio
// module on the audio layer's manual clock (its no-audio mixer pulls the encoder's graph
// in step with that clock), a test input card, a factory that makes dummy items, a test
// connection that reports itself connected and records the item events it receives, and
// a way to run the graph for a stretch of the clock.

#include "audio/DeviceTestInstance.h"
#include "audio/SourceTestSupport.h"
#include "audio/TestAudioModule.h"

#include "encoder/BaseEncoderConnection.h"
#include "encoder/BaseShoutcastEncoderConnection.h"
#include "encoder/BassStreamingEncoder.h"

#include "audio/BassAudioModule.h"
#include "audio/BassNoAudioMixerProvider.h"
#include "playlist/DummyPlaylistItem.h"
#include "support/FactoryStub.h"

#include "core/BaseMessage.h"
#include "core/DateTimeRoutines.h"
#include "core/EngineClock.h"
#include "core/Exception.h"
#include "core/MessageDispatcher.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/Clock.h"
#include "platform/audiolib/MixerLib.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>

namespace encodertest {

using testsupport::WaitFor;

// The message of the exception the call raises; empty when it raises none.
inline QString ErrorOf(const std::function<void()>& iCall)
{
    try {
        iCall();
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

// The engine's time (file names of recordings), fixed until the test moves it.
class TFixedEngineClock : public TEngineClock {
public:
    TDateTime Now() override { return fNow.load(); }
    std::atomic<TDateTime> fNow { EncodeDateTime(2023, 8, 2, 10, 0, 0, 0) };
};

class TEncoderFactory : public TFactoryStub {
public:
    const Ref<IInstanceData>* fInstance = nullptr;
    Ref<IPlaylistItem> CreateDummyPlaylistItem() override
    {
        return Ref<IPlaylistItem>(
            static_cast<IPlaylistItem*>(NewObject<TDummyPlaylistItem>(*fInstance)));
    }
};

// A dispatcher whose delayed messages wait on a clock of the test's own while Hold is on
// (otherwise it is the real one): Advance moves that clock on and hands on what is due.
class TManualDelayDispatcher : public TMessageDispatcher {
public:
    void PostMessageDelayed(
        TMessageHandle iHandle, std::int32_t iDelay, const Ref<IBaseMessage>& iMessage) override
    {
        if (!Hold) {
            TMessageDispatcher::PostMessageDelayed(iHandle, iDelay, iMessage);
            return;
        }
        std::lock_guard guard(fLock);
        fWaiting.emplace(fNow + iDelay, std::make_pair(iHandle, iMessage));
    }
    void Advance(std::int64_t iMilliseconds)
    {
        std::vector<std::pair<TMessageHandle, Ref<IBaseMessage>>> due;
        {
            std::lock_guard guard(fLock);
            fNow += iMilliseconds;
            while (!fWaiting.empty() && fWaiting.begin()->first <= fNow) {
                due.push_back(fWaiting.begin()->second);
                fWaiting.erase(fWaiting.begin());
            }
        }
        for (const auto& [handle, message] : due)
            PostMessage(handle, message);
    }
    std::size_t Waiting()
    {
        std::lock_guard guard(fLock);
        return fWaiting.size();
    }

    std::atomic<bool> Hold { false };

private:
    std::mutex fLock;
    std::int64_t fNow = 0;
    std::multimap<std::int64_t, std::pair<TMessageHandle, Ref<IBaseMessage>>> fWaiting;
};

class TEncoderTestInstance : public devicetest::TDeviceTestInstance {
public:
    TEncoderTestInstance() { UseFactory(&fFactory); }
    Ref<IMessageDispatcher> GetMessageDispatcher() override
    {
        return Ref<IMessageDispatcher>(&fDelays);
    }
    TInstanceRunMode GetRunMode() override { return rmPlayout; }
    bool GetOnAir() override { return fOnAir; }
    void SetOnAir(bool iValue) override { fOnAir = iValue; }

    TManualDelayDispatcher fDelays;
    TEncoderFactory fFactory;
    bool fOnAir = false;
};

// A connection that stands as soon as it is asked to connect, and records its events.
class TTestConnection : public TBaseEncoderConnection {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TTestConnection, TBaseEncoderConnection>("TTestConnection",
                Attributes(ClassIDAttribute("Test"), ClassDescriptionAttribute("Test output")));
        return sInfo;
    }
    using TBaseEncoderConnection::TBaseEncoderConnection;

    void Report(std::int32_t iListeners) { SetListeners(iListeners); }
    // The regions of the item events that reached the hooks, in order.
    std::vector<int> Events()
    {
        std::lock_guard guard(fEventLock);
        return fEvents;
    }
    int fConnects = 0;

protected:
    void DoConnect() override
    {
        ++fConnects;
        SetState(ecsConnected);
    }
    void DoItemStarted(const Ref<IPlaylistItem>&, std::uint8_t iRegion) override
    {
        std::lock_guard guard(fEventLock);
        fEvents.push_back(iRegion);
    }
    void DoItemCurrentTitle(
        const Ref<IPlaylistItem>&, const QString&, std::uint8_t iRegion) override
    {
        std::lock_guard guard(fEventLock);
        fEvents.push_back(1000 + iRegion);
    }

private:
    std::mutex fEventLock;
    std::vector<int> fEvents;
};

// A test connection that also records the stream titles it is given ("<title> <0|1>").
class TTitleConnection : public TTestConnection {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TTitleConnection, TTestConnection>("TTitleConnection");
        return sInfo;
    }
    using TTestConnection::TTestConnection;
    void SetStreamTitle(const QString& iTitle, bool iImmediately) override
    {
        {
            std::lock_guard guard(fTitleLock);
            fTitles.append(QStringLiteral("%1 %2").arg(iTitle).arg(iImmediately));
        }
        TTestConnection::SetStreamTitle(iTitle, iImmediately);
    }
    QStringList Titles()
    {
        std::lock_guard guard(fTitleLock);
        return fTitles;
    }

private:
    std::mutex fTitleLock;
    QStringList fTitles;
};

class EncoderTest : public ::testing::Test {
protected:
    EncoderTest()
    {
        audiolib::SetClock(fClock);
        devicetest::UseTestCards({ { QStringLiteral("Desk"), 2 }, { QStringLiteral("Broken"), 2 } },
            { { QStringLiteral("Mic card"), 2 }, { QStringLiteral("Broken"), 2 } });
        fInstance.fFactory.fInstance = &Instance();
        fInstance.fFactory.Register<TTestConnection>(IEncoderConnection::IID);
        fInstance.CreateServices();
        fModule = devicetest::StartAudioModule(fInstance);
        auto* provider
            = dynamic_cast<TBassNoAudioMixerProvider*>(fModule->GetNoAudioMixerProvider().get());
        fNoAudio = provider->GetMixerChannel();
    }
    ~EncoderTest() override
    {
        fEncoder = nullptr;
        devicetest::StopAudioModule(fInstance, fModule);
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    void Config(const QString& iSection, const QString& iKey, const QString& iValue)
    {
        fInstance.fConfig->WriteString(QStringLiteral("encoder"), iSection, iKey, iValue);
    }
    Ref<TBassStreamingEncoder> NewEncoder()
    {
        fEncoder = Ref<TBassStreamingEncoder>(NewObject<TBassStreamingEncoder>(Instance()));
        return fEncoder;
    }
    Ref<TTestConnection> AddConnection(const TSetOfByte& iRegions = TSetOfByte().set(0))
    {
        Ref<TTestConnection> connection(NewObject<TTestConnection>(Instance()));
        connection->SetRegions(iRegions);
        fEncoder->GetConnections()->Add(
            Ref<IInterface>(static_cast<IEncoderConnection*>(connection.get())));
        return connection;
    }
    // Moves the clock on in steps of 100 ms and waits until the no-audio mixer has pulled
    // the graph up to the new time.
    void Run(std::int64_t iMilliseconds)
    {
        for (std::int64_t ms = 0; ms < iMilliseconds; ms += 100) {
            const std::int64_t target = audiolib::GetPosition(fNoAudio) + 100 * 48 * 8;
            fClock->AdvanceMilliseconds(100);
            ASSERT_TRUE(WaitFor([&] { return audiolib::GetPosition(fNoAudio) >= target; },
                std::chrono::seconds(30)))
                << "the graph stands at byte " << audiolib::GetPosition(fNoAudio) << " of "
                << target;
        }
    }
    // Adds a source connection for a server of the test's own: it connects, reconnects
    // and polls the listeners after a second each.
    void AddSource(TBaseShoutcastEncoderConnection& ioConnection)
    {
        ioConnection.SetConnectDelay(1);
        ioConnection.SetReconnectDelay(1);
        ioConnection.SetFetchListenersInterval(1);
        fEncoder->GetConnections()->Add(
            Ref<IInterface>(static_cast<IEncoderConnection*>(&ioConnection)));
    }
    // Runs the audio graph until iCondition holds, for up to iSeconds of wall time.
    bool RunUntil(const std::function<bool()>& iCondition, int iSeconds = 60)
    {
        return WaitFor(
            [&] {
                Run(100);
                return iCondition();
            },
            std::chrono::seconds(iSeconds));
    }
    void Send(const QString& iType, const QVariantList& iData = {})
    {
        fEncoder->ProcessMessage(NewMessage(0, iType, iData));
    }
    static float Volume(audiolib::THandle iChannel)
    {
        float value = -1.0f;
        audiolib::GetAttribute(iChannel, audiolib::TAttribute::Volume, value);
        return value;
    }
    static std::uint32_t Channels(audiolib::THandle iChannel)
    {
        audiolib::TChannelInfo info;
        audiolib::GetChannelInfo(iChannel, info);
        return info.Channels;
    }

    std::shared_ptr<audiolib::TManualClock> fClock = std::make_shared<audiolib::TManualClock>();
    TEncoderTestInstance fInstance;
    Ref<TBassAudioModule> fModule;
    audiolib::THandle fNoAudio = 0;
    Ref<TBassStreamingEncoder> fEncoder;
};

} // namespace encodertest
