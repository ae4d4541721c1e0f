/*
 * Drives a USB experiment board from one poll thread per switched-on remote. Callers never touch
 * the board: output calls append to a pending queue, and input reads return the status word the
 * last poll stored. DoActivate copies what the thread needs into the fThread members and then
 * starts Poll, which opens the board, loops over PollOnce and reopens after errors. Commands are
 * read under fConfigLock, so the thread can do without the remote's own lock. DoDeactivate ends
 * the thread first and only then lets go of the library.
 */
#include "remotes/K8055Remote.h"

#include "platform/k8055/K8055HidLibrary.h"

#include "core/ClassAttributes.h"
#include "core/ConfigIntf.h"
#include "core/Exception.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentAttributes.h"
#include "core/SimpleThread.h"
#include "core/SystemLogIntf.h"
#include "core/UpdateScope.h"

#include <algorithm>
#include <chrono>

namespace {

// Serialises every group of calls into the board library, for all remotes together.
std::mutex sLibraryLock;
// Guards the pointer alone and is held briefly, so fetching or replacing the library does not wait
// for a board call under sLibraryLock.
std::mutex sLibraryRefLock;
std::shared_ptr<TK8055Library> sLibrary;

// Input 1 switching on gives "Port1on", input 5 switching off "Port5off"; loading and saving both
// build their keys here.
QString PortKey(int iInput, bool iOn)
{
    return QStringLiteral("Port%1%2").arg(iInput).arg(iOn ? "on" : "off");
}

} // namespace

const TClassInfo& TK8055Remote::ClassInfo()
{
    // The change flags given here match those the setters pass to UpdateField: ADDRESS_CHANGED for
    // the address, 1u for the interval. Keep the two places in step.
    static const TClassInfo sInfo = TClassInfo::Of<TK8055Remote, TBaseRemote>("TK8055Remote",
        Attributes(ClassIDAttribute("K8055"), ClassCategoryAttribute("USB"),
            ClassDescriptionAttribute("Velleman K8055/K8055N"),
            PersistentFields(
                Field(&TK8055Remote::fDeviceAddress,
                    PersistentIntegerAttribute("DeviceAddress", 0, 0, ADDRESS_CHANGED)),
                Field(&TK8055Remote::fUpdateInterval,
                    PersistentIntegerAttribute("UpdateInterval", 50, 0, 1u)))));
    return sInfo;
}

TK8055Remote::TK8055Remote(const Ref<IInstanceData>& iInstance)
    : TBaseRemote(iInstance)
{
}

TK8055Remote::~TK8055Remote()
{
    // Ends the thread while the other members still exist. Those declared after fPollThread, such
    // as the queue and the library pointer, would otherwise be destroyed before it while Poll
    // still uses them.
    fPollThread.reset();
}

HRESULT TK8055Remote::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IK8055Remote>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseRemote::QueryInterface(iIID, oObject);
}

std::shared_ptr<TK8055Library> TK8055Remote::Library()
{
    // The library is made on first use. Callers get a shared owner, so a remote that is on keeps
    // its library even if SetLibrary replaces the pointer.
    std::lock_guard guard(sLibraryRefLock);
    if (!sLibrary)
        sLibrary = std::make_shared<TK8055HidLibrary>();
    return sLibrary;
}

void TK8055Remote::SetLibrary(std::shared_ptr<TK8055Library> iLibrary)
{
    std::lock_guard guard(sLibraryRefLock);
    sLibrary = std::move(iLibrary);
}

TK8055RemoteConfigData TK8055Remote::GetConfigData()
{
    return ReadField(fConfigData);
}

void TK8055Remote::SetConfigData(const TK8055RemoteConfigData& iValue)
{
    TUpdateScope update(this);
    {
        // Writers hold the remote's lock and fConfigLock, so a reader needs just one of them; the
        // poll thread takes only this one. It is released before the update ends.
        std::lock_guard guard(fConfigLock);
        UpdateField(fConfigData, iValue, 1u);
    }
    update.End();
}

std::int32_t TK8055Remote::GetDeviceAddress()
{
    return ReadField(fDeviceAddress);
}

void TK8055Remote::SetDeviceAddress(std::int32_t iValue)
{
    TUpdateScope update(this);
    UpdateField(fDeviceAddress, iValue, ADDRESS_CHANGED);
    update.End();
}

std::int32_t TK8055Remote::GetUpdateInterval()
{
    return ReadField(fUpdateInterval);
}

void TK8055Remote::SetUpdateInterval(std::int32_t iValue)
{
    TUpdateScope update(this);
    UpdateField(fUpdateInterval, iValue, 1u);
    // The thread loads this copy at the end of each poll, so a new interval applies from the next
    // pause without a restart. Negative values count as 0.
    fThreadInterval = std::max(iValue, 0);
    update.End();
}

QString TK8055Remote::GetDescription()
{
    return QStringLiteral("%1 (%2)").arg(GetObjectClassDescription()).arg(fDeviceAddress);
}

Ref<IConfigValues> TK8055Remote::DoGetConfig()
{
    Ref<IConfigValues> config = TBaseRemote::DoGetConfig();
    for (int i = 0; i < K8055InputCount; ++i) {
        const TK8055Command& command = fConfigData.Commands[static_cast<std::size_t>(i)];
        if (!command.On.isEmpty())
            config->WriteString(PortKey(i + 1, true), command.On);
        if (!command.Off.isEmpty())
            config->WriteString(PortKey(i + 1, false), command.Off);
    }
    return config;
}

void TK8055Remote::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    TBaseRemote::DoSetConfig(iConfig);
    // Filled apart from the live record, so the poll thread never sees a half-loaded table and the
    // lock covers only the copy.
    TK8055RemoteConfigData data;
    for (int i = 0; i < K8055InputCount; ++i) {
        TK8055Command& command = data.Commands[static_cast<std::size_t>(i)];
        command.On = iConfig->ReadString(PortKey(i + 1, true), QString());
        command.Off = iConfig->ReadString(PortKey(i + 1, false), QString());
    }
    std::lock_guard guard(fConfigLock);
    fConfigData = data;
    fThreadInterval = std::max(fUpdateInterval, 0);
}

// Stores the command before signalling, so the woken thread finds it. The queue's lock is released
// before the remote's lock is taken. With no thread running, the command simply stays queued.
void TK8055Remote::Queue(const TPendingCommand& iCommand)
{
    {
        std::lock_guard guard(fPendingLock);
        fPendingCommands.push_back(iCommand);
    }
    // The thread is made and freed under the remote's lock.
    TReadScope read(this);
    if (fPollThread)
        fPollThread->SignalEvent();
}

void TK8055Remote::SetDigitalChannel(std::int32_t iChannel)
{
    Queue({ ctSetDigital, iChannel, 0 });
}

void TK8055Remote::ClearDigitalChannel(std::int32_t iChannel)
{
    Queue({ ctClearDigital, iChannel, 0 });
}

void TK8055Remote::ClearAllDigital()
{
    Queue({ ctClearAllDigital, 0, 0 });
}

void TK8055Remote::OutputAnalogChannel(std::int32_t iChannel, std::int32_t iValue)
{
    Queue({ ctOutputAnalog, iChannel, iValue });
}

std::int32_t TK8055Remote::ReadAllDigital()
{
    return fLastStatus.load();
}

bool TK8055Remote::ReadDigitalChannel(std::int32_t iChannel)
{
    // Input n is bit n - 1: channel 3 tests 1 << 2 = 4. The range check comes first and keeps the
    // shift from going negative.
    return iChannel >= 1 && iChannel <= K8055InputCount
        && (fLastStatus.load() & (1 << (iChannel - 1))) != 0;
}

void TK8055Remote::DoActivate()
{
    TBaseRemote::DoActivate();
    // All these copies must be set before the thread is made, since Poll may read them at once.
    fThreadAddress = fDeviceAddress;
    fThreadInterval = std::max(fUpdateInterval, 0);
    fThreadCaption = GetDescription();
    fThreadLibrary = Library();
    fPollThread = std::make_unique<TSimpleThread>(
        false, [this] { Poll(); }, QStringLiteral("K8055Remote PollThread"));
}

void TK8055Remote::DoDeactivate()
{
    // Tells the thread to end, wakes it and waits: it closes the board on its way out.
    fPollThread.reset();
    fThreadLibrary = nullptr;
    TBaseRemote::DoDeactivate();
}

void TK8055Remote::LogFromThread(TLogCategory iCategory, const QString& iMessage)
{
    // Uses the caption copied at activation, because GetDescription reads fDeviceAddress, which
    // belongs to the remote's lock.
    if (const Ref<ISystemLog> log = InstanceSystemLog(fInstance))
        log->Log(iCategory, fThreadCaption + QStringLiteral(": ") + iMessage, {}, false);
}

bool TK8055Remote::Pause(TSimpleThread& iThread, std::int32_t iDelay)
{
    // A queued output change wakes the thread early; a pause after a failure still lasts.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(iDelay);
    for (;;) {
        if (iThread.Terminated())
            return false;
        // Worked out anew after every wake-up: an event 20 ms into a 50 ms pause leaves about 30
        // ms to wait. With a delay of 0 the function returns without waiting.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0)
            return true;
        iThread.WaitForEvent(static_cast<std::uint32_t>(left));
    }
}

void TK8055Remote::SendPending(TK8055Library& iLibrary)
{
    for (;;) {
        TPendingCommand command;
        {
            std::lock_guard guard(fPendingLock);
            if (fPendingCommands.empty())
                return;
            // Copied so that the board call runs without fPendingLock and callers of Queue are not
            // held up. The front entry stays the same meanwhile, as other threads only append and
            // this thread alone removes.
            command = fPendingCommands.front();
        }
        switch (command.CommandType) {
        case ctSetDigital:
            iLibrary.SetDigitalChannel(command.Channel);
            break;
        case ctClearDigital:
            iLibrary.ClearDigitalChannel(command.Channel);
            break;
        case ctClearAllDigital:
            iLibrary.ClearAllDigital();
            break;
        case ctOutputAnalog:
            iLibrary.OutputAnalogChannel(command.Channel, command.Value);
            break;
        }
        // Taken only once sent: a change the board did not take is sent again.
        std::lock_guard guard(fPendingLock);
        fPendingCommands.pop_front();
    }
}

bool TK8055Remote::PollOnce(TSimpleThread& iThread, TK8055Library& iLibrary, std::int32_t iAddress,
    std::int32_t& ioPrevious)
{
    std::int32_t mask = 0;
    {
        std::lock_guard guard(sLibraryLock);
        // The board is selected anew for each poll, since another remote may have chosen its own
        // in between. The lock is held until the inputs are read, but not while commands run.
        const std::int32_t current = iLibrary.SetCurrentDevice(iAddress);
        if (current != iAddress)
            throw Exception(QStringLiteral("SetCurrentDevice(%1): %2").arg(iAddress).arg(current));
        SendPending(iLibrary);
        mask = iLibrary.ReadAllDigital();
    }
    const Ref<IRemoteController> controller
        = fInstance ? fInstance->GetRemoteController() : Ref<IRemoteController>();
    for (int i = 0; i < K8055InputCount; ++i) {
        const std::int32_t bit = 1 << i;
        // With a previous reading of 00001 and a new one of 00100, input 1 runs its off command
        // and input 3 its on command; the other three are skipped.
        if ((mask & bit) == (ioPrevious & bit))
            continue;
        QString command;
        {
            // Released before the command executes: a command that changed this remote's settings
            // would otherwise wait for a lock its own thread holds.
            std::lock_guard guard(fConfigLock);
            const TK8055Command& commands = fConfigData.Commands[static_cast<std::size_t>(i)];
            command = (mask & bit) ? commands.On : commands.Off;
        }
        if (command.isEmpty() || !controller)
            continue;
        LogFromThread(lcInfo, QStringLiteral("Remote command: %1").arg(command));
        try {
            controller->ExecuteCommand(command);
        } catch (const std::exception& e) {
            // The command's failure, not the board's: polling goes on.
            const auto* own = dynamic_cast<const Exception*>(&e);
            LogFromThread(lcError,
                QStringLiteral("the command \"%1\" failed: %2")
                    .arg(command, own ? own->Message() : QString::fromUtf8(e.what())));
        }
    }
    // Reached even when a command was empty or failed, so a change is handled once and not
    // repeated at the next poll. An exception from the board leaves the old reading in place.
    ioPrevious = mask;
    if (iThread.Terminated())
        return false;
    fLastStatus = mask;
    return Pause(iThread, fThreadInterval.load());
}

void TK8055Remote::CloseBoard(TK8055Library& iLibrary, std::int32_t iAddress)
{
    std::lock_guard guard(sLibraryLock);
    try {
        // Selecting first makes sure that CloseDevice acts on this remote's board and not on one
        // another remote chose last.
        if (iLibrary.SetCurrentDevice(iAddress) == iAddress)
            iLibrary.CloseDevice();
    } catch (const std::exception&) {
        // a board that failed may fail to close as well
    }
}

void TK8055Remote::Poll()
{
    // Not fPollThread: it is null while switching off waits for this thread.
    TSimpleThread& thread = *TSimpleThread::Current();
    const std::shared_ptr<TK8055Library> library = fThreadLibrary;
    const std::int32_t address = fThreadAddress;
    // Declared outside the loop so that it outlasts a reconnect: an input that changed while the
    // board was away still runs its command.
    std::int32_t previous = 0;
    std::int32_t delay = FirstRetryDelay;
    bool open = false;
    bool failed = false;
    while (!thread.Terminated()) {
        try {
            if (!open) {
                std::int32_t result = 0;
                {
                    std::lock_guard guard(sLibraryLock);
                    result = library->OpenDevice(address);
                }
                if (result != address)
                    throw Exception(QStringLiteral("OpenDevice(%1): %2").arg(address).arg(result));
                open = true;
                if (failed)
                    LogFromThread(lcInfo, QStringLiteral("the board answers again"));
                failed = false;
                delay = FirstRetryDelay;
            }
            if (!PollOnce(thread, *library, address, previous))
                break;
        } catch (const std::exception& e) {
            const auto* own = dynamic_cast<const Exception*>(&e);
            LogFromThread(lcError,
                QStringLiteral("K8055 error: %1; trying again in %2 ms")
                    .arg(own ? own->Message() : QString::fromUtf8(e.what()))
                    .arg(delay));
            // Only a board that was opened is closed; after a failed OpenDevice there is nothing
            // to close.
            if (open)
                CloseBoard(*library, address);
            open = false;
            failed = true;
            if (!Pause(thread, delay))
                break;
            // Successive failed openings wait 500, 1000, 2000, 4000, 8000, 16000 and then 30000
            // ms, as 32000 is capped. Opening the board sets the delay back to 500.
            delay = std::min(delay * 2, MaxRetryDelay);
        }
    }
    // Closes the board when the thread is told to end during normal polling. After a failure it
    // has already been closed and open is false.
    if (open)
        CloseBoard(*library, address);
}
