/*
 * Puts a source under test on an instance where time stands still until the test moves the clock,
 * so timing cycles run on the test's own thread at known times. The source writes to the
 * instance's logger and posts to the queue of a message log, and the test reads both back as
 * copies. Both recorders guard their lists with a mutex, so entries may be added from other
 * threads while a test reads. The fixture sets the clock and the item creators before it creates
 * the services, and its destructor replaces both, because they outlive a single test.
 */
#pragma once

// What the audio-source tests share: an instance with a logger that records its entries,
// the audio layer's manual clock, a recorder of the messages a source posts, a stand-in
// device, and small file data.

#include "AudioTestInstance.h"
#include "playlist/PlaylistTestSupport.h"

#include "app/LogInterfaceIntf.h"
#include "audio/ItemAudioServices.h"
#include "audio/StandInPlaybackDevice.h"
#include "playlist/ItemAudioCreators.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "platform/audiolib/Clock.h"
#include "support/QueueBarrier.h"

#include "audio/intf/AudioSourceIntf.h"
#include "core/BaseMessage.h"
#include "audio/intf/FileDataIntf.h"
#include "core/LoggerIntf.h"
#include "audio/intf/PlaybackDeviceSet.h"
#include "core/UpdateObject.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace sourcetest {

// The item log: one entry per StartLog, ended when its ticket is released.
class TRecordingLogger : public TUpdateObject, public ILogger {
public:
    struct TEntry {
        QString Title;
        TPlaylistItemType Type = pitUnknown;
        bool Ended = false;
    };

    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TRecordingLogger, TUpdateObject>("TRecordingLogger", Attributes());
        return sInfo;
    }
    using TUpdateObject::TUpdateObject;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<ILogger>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TUpdateObject::QueryInterface(iIID, oObject);
    }
    Ref<ILogInterfaceList> GetLogInterfaces() override { return {}; }
    Ref<ILoggingTicket> StartLog(
        const Ref<IPlaylistItem>& iItem, std::uint8_t iRegion, const QString& iDevice) override
    {
        return StartLogEx(iItem, iRegion, iDevice, true);
    }
    // Title and type are copied at the start, so a later change to the item does not show in the
    // entry. Region, device and flag are not recorded.
    Ref<ILoggingTicket> StartLogEx(
        const Ref<IPlaylistItem>& iItem, std::uint8_t, const QString&, bool) override
    {
        std::lock_guard guard(fLock);
        fEntries.push_back({ iItem->GetTitle(), iItem->GetItemType(), false });
        // The index is taken under the same lock as the push, so it belongs to this entry: the
        // first call makes the size 1 and gives the ticket index 0.
        return Ref<ILoggingTicket>(new TTicket(this, fEntries.size() - 1, iItem));
    }
    void CurrentTitleLog(
        const Ref<IPlaylistItem>&, const QString&, std::uint8_t, const QString& iTitle) override
    {
        std::lock_guard guard(fLock);
        fCurrentTitles.push_back(iTitle);
    }
    void InternalLog(const TLoggingEvent&) override { }
    std::vector<TEntry> Entries()
    {
        std::lock_guard guard(fLock);
        return fEntries;
    }
    // The titles of CurrentTitleLog, in order.
    QStringList CurrentTitles()
    {
        std::lock_guard guard(fLock);
        return fCurrentTitles;
    }

private:
    class TTicket : public TInterfacedObject, public ILoggingTicket {
    public:
        TTicket(TRecordingLogger* iLogger, std::size_t iIndex, Ref<IPlaylistItem> iItem)
            : fLogger(iLogger)
            , fIndex(iIndex)
            , fItem(std::move(iItem))
        {
        }
        // Releasing the last reference to the ticket is what ends the entry. The index still fits,
        // because entries are appended and never removed. The mutex is not recursive, so a ticket
        // must not be released by a thread that holds fLock.
        ~TTicket() override
        {
            std::lock_guard guard(fLogger->fLock);
            fLogger->fEntries[fIndex].Ended = true;
        }
        HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
        {
            return QueryInterfaceOf<ILoggingTicket>(this, iIID, oObject);
        }
        Ref<IPlaylistItem> GetItem() override { return fItem; }
        QString GetUniqueID() override { return QString::number(fIndex); }

    private:
        // A counted reference, so the logger and its mutex outlive each ticket, even one released
        // after the test instance has gone.
        Ref<TRecordingLogger> fLogger;
        std::size_t fIndex;
        Ref<IPlaylistItem> fItem;
    };

    std::mutex fLock;
    std::vector<TEntry> fEntries;
    QStringList fCurrentTitles;
};

class TSourceTestInstance : public TAudioTestInstance {
public:
    TSourceTestInstance()
        : fLogger(NewObject<TRecordingLogger>(Instance()))
    {
    }
    Ref<ILogger> GetLogger() override { return Ref<ILogger>(fLogger.get()); }
    TGlobalOptions GetOptions() override { return fOptions; }
    double GetDefaultFadeDuration() override { return 2; }
    TDateTime FakeNow() override { return fNow; }

    Ref<TRecordingLogger> fLogger;
    TGlobalOptions fOptions;
    // Read once at construction and then fixed: advancing the manual clock does not move it, so a
    // test that needs another date sets this field.
    TDateTime fNow = Now();
};

// The messages posted to one queue, in order.
class TMessageLog {
public:
    struct TEntry {
        TObjectID Sender = 0;
        QString Type;
        QVariantList Data;
    };

    explicit TMessageLog(const Ref<IMessageDispatcher>& iDispatcher)
        : fDispatcher(iDispatcher)
    {
        fHandle = fDispatcher->CreateQueue(
            [this](const Ref<IBaseMessage>& iMessage) {
                if (iMessage->GetMessageType() == QLatin1String("QUEUE_BARRIER"))
                    return; // Pass's own
                // The data is copied out of the message before the lock is taken, so the lock
                // covers no calls into the message.
                TEntry entry { iMessage->GetSender(), iMessage->GetMessageType(), {} };
                for (int i = 0; i < iMessage->GetDataCount(); ++i)
                    entry.Data.append(iMessage->GetData(i));
                {
                    std::lock_guard guard(fLock);
                    fEntries.push_back(entry);
                }
                // Notifies after the inner block has released the lock, so a woken waiter can take
                // it at once.
                fCondition.notify_all();
            },
            false);
    }
    // The queue's handler captures this object, so the queue is deleted here, before the members
    // the handler uses are destroyed.
    ~TMessageLog() { fDispatcher->DeleteQueue(fHandle); }

    void Observe(const Ref<IObservable>& iObject) { iObject->AddObserver(fHandle); }
    // Whether what was posted to the log before has arrived, within 20 s.
    bool Pass() { return testsupport::PassQueue(fDispatcher, fHandle); }
    std::vector<TEntry> Entries()
    {
        std::lock_guard guard(fLock);
        return fEntries;
    }
    // The types posted, "CHANGE" messages left out.
    QStringList Types()
    {
        QStringList result;
        for (const TEntry& entry : Entries())
            if (entry.Type != QLatin1String("CHANGE"))
                result << entry.Type;
        return result;
    }
    // Counts through Types, so asking for "CHANGE" gives 0 even when such messages have arrived;
    // Entries and WaitFor do see them.
    int CountOf(const QString& iType) { return static_cast<int>(Types().count(iType)); }
    // Waits (at most 20 s) until a message of the type has arrived.
    bool WaitFor(const QString& iType)
    {
        std::unique_lock lock(fLock);
        // The condition is tested before the first wait, so a message that arrived earlier counts
        // too. Nothing is consumed: a second wait for the same type returns true at once, and
        // waiting for a second message needs CountOf or Entries.
        return fCondition.wait_for(lock, std::chrono::seconds(20), [&] {
            for (const TEntry& entry : fEntries)
                if (entry.Type == iType)
                    return true;
            return false;
        });
    }

private:
    Ref<IMessageDispatcher> fDispatcher;
    TMessageHandle fHandle = 0;
    std::mutex fLock;
    std::condition_variable fCondition;
    std::vector<TEntry> fEntries;
};

// A few bytes of file data, complete from the start.
class TTestFileData : public TUpdateObject, public IFileData {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TTestFileData, TUpdateObject>("TTestFileData", Attributes());
        return sInfo;
    }
    TTestFileData(const Ref<IInstanceData>& iInstance, double iDuration)
        : TUpdateObject(iInstance)
        , fDuration(iDuration)
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IFileData>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TUpdateObject::QueryInterface(iIID, oObject);
    }
    // Size, position and reads are all 0 and the data is never incomplete, so WaitForPosition has
    // nothing to wait for and returns at once. What sets one object apart from another is its
    // duration.
    std::int64_t GetSize() override { return 0; }
    std::int64_t GetDownloadPosition() override { return 0; }
    void WaitForPosition(std::int64_t) override { }
    std::int32_t Read(std::int64_t, void*, std::int32_t) override { return 0; }
    bool IsIncomplete() override { return false; }
    QString GetSummary() override { return QStringLiteral("silence %1 s").arg(fDuration); }

    double fDuration;
};

// The audio layer on a manual clock, the item creators of the audio unit and a stand-in
// device on an instance with a recording logger.
class SourceTest : public ::testing::Test {
protected:
    SourceTest()
    {
        // The members are already built when this runs, so the instance and the message log exist
        // before the manual clock is set; the services and the device come after it.
        audiolib::SetClock(fClock);
        InstallItemAudioCreators();
        // Set after the install, so that this creator is the one that stays in place.
        ItemAudioCreators().SilenceFileData
            = [](const Ref<IInstanceData>& iInstance, double iDuration) {
                  return Ref<IFileData>(NewObject<TTestFileData>(iInstance, iDuration));
              };
        fInstance.CreateServices();
        fDevice = Ref<TStandInPlaybackDevice>(
            new TStandInPlaybackDevice(Instance(), QStringLiteral("NOAUDIO")));
        fDevices.Device = Ref<IPlaybackDevice>(fDevice.get());
        // Entries from 1 up share the one device, so whichever of them a test uses, the output
        // lands on fDevice. Entry 0 keeps its initial value.
        for (std::size_t r = 1; r < fDevices.RegionDevices.size(); ++r)
            fDevices.RegionDevices[r] = fDevices.Device;
    }
    ~SourceTest() override
    {
        // The body runs before the members are destroyed, so the instance is torn down with the
        // creators emptied and the real clock back in place.
        ItemAudioCreators() = TItemAudioCreators();
        audiolib::SetClock(std::make_shared<audiolib::TRealClock>());
    }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    // Moves the clock on and runs the source's timing cycle at the new time.
    template <class TSource> void Advance(const Ref<TSource>& iSource, std::int64_t iMilliseconds)
    {
        // The clock moves first: the cycle has to see the new time, or it would act one step late.
        fClock->AdvanceMilliseconds(iMilliseconds);
        iSource->RunTimingCycle();
    }
    // Moves the clock on in steps of 5 ms, running the cycle after each.
    template <class TSource> void Run(const Ref<TSource>& iSource, std::int64_t iMilliseconds)
    {
        // Whole steps only, so the time is rounded up: 12 ms runs at t = 0, 5 and 10 and moves the
        // clock by 15 ms. Zero or less runs no cycle.
        for (std::int64_t t = 0; t < iMilliseconds; t += 5)
            Advance(iSource, 5);
    }

    std::shared_ptr<audiolib::TManualClock> fClock = std::make_shared<audiolib::TManualClock>();
    TSourceTestInstance fInstance;
    // Declared after fInstance, whose dispatcher it takes, and therefore destroyed before it.
    TMessageLog fMessages { fInstance.GetMessageDispatcher() };
    Ref<TStandInPlaybackDevice> fDevice;
    TPlaybackDeviceSet fDevices;
};

} // namespace sourcetest
