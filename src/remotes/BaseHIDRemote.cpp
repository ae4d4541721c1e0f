/*
 * Reads reports from one HID device on a thread of its own and passes them to a virtual handler
 * under the remote's lock. DoActivate opens the device and starts ReadLoop; DoDeactivate undoes
 * both in reverse. The setters run in an update scope and raise DEVICE_CHANGED, the same flag the
 * persistent fields are declared with.
 */
#include "remotes/BaseHIDRemote.h"

#include "core/ClassAttributes.h"
#include "core/PersistentAttributes.h"
#include "core/SimpleThread.h"
#include "core/UpdateScope.h"

#include "platform/hid/HIDDevice.h"

namespace {

// One try at the remote's lock.
constexpr std::uint32_t kLockTryMs = 100;

} // namespace

const TClassInfo& TBaseHIDRemote::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseHIDRemote, TBaseRemote>("TBaseHIDRemote",
        Attributes(
            PersistentFields(Field(&TBaseHIDRemote::fVendorID,
                                 PersistentIntegerAttribute("VendorID", 0, 0, DEVICE_CHANGED)),
                Field(&TBaseHIDRemote::fProductID,
                    PersistentIntegerAttribute("ProductID", 0, 0, DEVICE_CHANGED)),
                Field(&TBaseHIDRemote::fSerial,
                    PersistentStringAttribute("Serial", QString(), 0, DEVICE_CHANGED)),
                Field(&TBaseHIDRemote::fPath,
                    PersistentStringAttribute("Path", QString(), 0, DEVICE_CHANGED)))));
    return sInfo;
}

TBaseHIDRemote::TBaseHIDRemote(const Ref<IInstanceData>& iInstance)
    : TBaseRemote(iInstance)
{
}

TBaseHIDRemote::~TBaseHIDRemote()
{
    // Done here because virtual calls made from the base destructor no longer reach this class's
    // DoDeactivate.
    SetActive(false); // the read thread ends before the object goes
}

HRESULT TBaseHIDRemote::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IHIDRemote>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseRemote::QueryInterface(iIID, oObject);
}

std::int32_t TBaseHIDRemote::GetVendorID()
{
    return ReadField(fVendorID);
}

void TBaseHIDRemote::SetVendorID(std::int32_t iValue)
{
    TUpdateScope update(this);
    UpdateField(fVendorID, iValue, DEVICE_CHANGED);
    update.End();
}

std::int32_t TBaseHIDRemote::GetProductID()
{
    return ReadField(fProductID);
}

void TBaseHIDRemote::SetProductID(std::int32_t iValue)
{
    TUpdateScope update(this);
    UpdateField(fProductID, iValue, DEVICE_CHANGED);
    update.End();
}

QString TBaseHIDRemote::GetSerial()
{
    return ReadField(fSerial);
}

void TBaseHIDRemote::SetSerial(const QString& iValue)
{
    TUpdateScope update(this);
    UpdateField(fSerial, iValue, DEVICE_CHANGED);
    update.End();
}

QString TBaseHIDRemote::GetPath()
{
    return ReadField(fPath);
}

void TBaseHIDRemote::SetPath(const QString& iValue)
{
    TUpdateScope update(this);
    UpdateField(fPath, iValue, DEVICE_CHANGED);
    update.End();
}

void TBaseHIDRemote::DoActivate()
{
    TBaseRemote::DoActivate();
    THIDLibrary& library = HIDLibrary();
    // A path wins whenever it is set; the ids and the serial number are then ignored. The ids are
    // 32-bit settings, but only their low 16 bits reach Open.
    fDevice = fPath.isEmpty() ? library.Open(static_cast<std::uint16_t>(fVendorID),
                  static_cast<std::uint16_t>(fProductID), fSerial)
                              : library.OpenPath(fPath);
    fDevice->SetNonBlockingRead(true);
    // The thread logs under the caption of now: it may not wait for the lock to read it.
    fReadThread = std::make_unique<TSimpleThread>(
        false, [this, caption = GetCaption()] { ReadLoop(caption); },
        QStringLiteral("HID ReadThread ") + GetObjectClassDescription());
}

void TBaseHIDRemote::DoDeactivate()
{
    TBaseRemote::DoDeactivate();
    // The thread must go before the device: ReadLoop works on a bare pointer taken from fDevice.
    fReadThread.reset(); // told to end, woken and waited for
    fDevice.reset();
}

void TBaseHIDRemote::ReadLoop(const QString& iCaption)
{
    TSimpleThread* thread = TSimpleThread::Current();
    THIDDevice* device = fDevice.get(); // fixed while the thread runs
    while (!thread->Terminated()) {
        try {
            const QByteArray report = device->Read(ReadTimeoutMs);
            // Nothing arrived within the time-out; going round again lets the loop look at
            // Terminated.
            if (report.isEmpty())
                continue;
            // A failed try repeats only this inner loop, so the report is kept while the lock is
            // busy, and no further report is read until it is delivered or the thread is told to
            // end.
            while (!thread->Terminated()) {
                if (!BeginUpdateWithTimeout(kLockTryMs))
                    continue;
                try {
                    DoReportReceived(report);
                } catch (...) {
                    // The lock must be given back before the exception leaves, or this thread
                    // would go on holding it. The outer handler then logs the error and pauses,
                    // just as for a failed read.
                    EndUpdate();
                    throw;
                }
                EndUpdate();
                break;
            }
        } catch (const std::exception& e) {
            LogAs(iCaption, lcError,
                QStringLiteral("HID Read error: %1").arg(QString::fromUtf8(e.what())));
            thread->WaitForEvent(ErrorPauseMs);
        }
    }
}

void TBaseHIDRemote::DoReportReceived(const QByteArray&) { }
