#pragma once

// TK8055Remote: the USB experiment board with five digital inputs, eight digital and two
// analogue outputs (class "K8055", "USB", "Velleman K8055/K8055N"). Switched on, a poll
// thread ("K8055Remote PollThread") opens the board at "DeviceAddress" and, every
// "UpdateInterval" milliseconds (50 by default; 0 polls on and on), sends the output
// changes queued since, reads the inputs and runs the command of "Port%don" or
// "Port%doff" (the input's number) of each input that changed, through the remote
// controller on that thread, so the next poll waits for it. Inputs that are on at the
// first poll run their "on" commands. Only commands that are set are written.
//
// A board that cannot be opened or fails is logged ("K8055 error: ...") and tried again
// after a pause that grows from half a second to 30 seconds, as long as the remote is on;
// output changes wait in the queue meanwhile, and inputs are compared with the last
// reading before the failure.
//
// All remotes of the class share one board library (set by tests) and one lock around
// every group of calls into it, as the library works on the board chosen last.
//
// Threads: the output calls and the reads of the inputs from any thread; the poll thread
// never takes the remote's lock, so switching off (which waits for it) cannot block it.

#include "remotes/BaseRemote.h"
#include "remotes/K8055RemoteIntf.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

class TK8055Library;
class TSimpleThread;

class TK8055Remote : public TBaseRemote, public virtual IK8055Remote {
public:
    static constexpr std::uint32_t ADDRESS_CHANGED = 0x1004u;
    // The pauses before a failed board is tried again.
    static constexpr std::int32_t FirstRetryDelay = 500;
    static constexpr std::int32_t MaxRetryDelay = 30000;

    enum TPendingCommandType { ctSetDigital, ctClearDigital, ctClearAllDigital, ctOutputAnalog };
    struct TPendingCommand {
        TPendingCommandType CommandType = ctSetDigital;
        std::int32_t Channel = 0;
        std::int32_t Value = 0;
    };

    static const TClassInfo& ClassInfo();

    explicit TK8055Remote(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IK8055Remote
    TK8055RemoteConfigData GetConfigData() override;
    void SetConfigData(const TK8055RemoteConfigData& iValue) override;
    void ClearDigitalChannel(std::int32_t iChannel) override;
    void ClearAllDigital() override;
    void SetDigitalChannel(std::int32_t iChannel) override;
    void OutputAnalogChannel(std::int32_t iChannel, std::int32_t iValue) override;
    bool ReadDigitalChannel(std::int32_t iChannel) override;
    std::int32_t ReadAllDigital() override;
    std::int32_t GetDeviceAddress() override;
    void SetDeviceAddress(std::int32_t iValue) override;
    std::int32_t GetUpdateInterval() override;
    void SetUpdateInterval(std::int32_t iValue) override;

    // The boards' library of the program (over USB HID unless a test sets another); null
    // puts the USB one back. Set it while no remote of the class is on.
    static std::shared_ptr<TK8055Library> Library();
    static void SetLibrary(std::shared_ptr<TK8055Library> iLibrary);

protected:
    ~TK8055Remote() override;

    QString GetDescription() override;
    Ref<IConfigValues> DoGetConfig() override;
    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;
    void DoActivate() override;
    void DoDeactivate() override;

private:
    void Queue(const TPendingCommand& iCommand);
    void Poll();
    bool PollOnce(TSimpleThread& iThread, TK8055Library& iLibrary, std::int32_t iAddress,
        std::int32_t& ioPrevious);
    void SendPending(TK8055Library& iLibrary);
    void CloseBoard(TK8055Library& iLibrary, std::int32_t iAddress);
    // Waits iDelay ms unless the thread is told to end first; false when it is.
    bool Pause(TSimpleThread& iThread, std::int32_t iDelay);
    void LogFromThread(TLogCategory iCategory, const QString& iMessage);

    std::int32_t fDeviceAddress = 0;
    std::int32_t fUpdateInterval = 50;
    TK8055RemoteConfigData fConfigData;
    // Guards fConfigData beside the remote's lock, for the poll thread.
    std::mutex fConfigLock;
    std::unique_ptr<TSimpleThread> fPollThread;
    std::mutex fPendingLock;
    std::deque<TPendingCommand> fPendingCommands;
    std::atomic<std::int32_t> fLastStatus { 0 };
    // What the poll thread reads instead of the fields: set when it starts.
    std::int32_t fThreadAddress = 0;
    std::atomic<std::int32_t> fThreadInterval { 50 };
    QString fThreadCaption;
    std::shared_ptr<TK8055Library> fThreadLibrary;
};
