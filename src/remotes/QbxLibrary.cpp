/*
 * Opens the network library at run time and keeps the outcome in one process-wide state: whether
 * loading was tried, whether it worked, and the table of function pointers. The first Load fills
 * that state and later calls only read it. Callers get a pointer into it, which they must check
 * for null before calling through it.
 */
#include "remotes/QbxLibrary.h"

#include "remotes/VendorLibrary.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/TextEncoding.h"

#include <cstring>
#include <mutex>

namespace {

struct TLoaded {
    bool Tried = false;
    bool Loaded = false;
    TVendorLibrary Library;
    TQbxLibrary Functions;
};

TLoaded& State()
{
    static TLoaded sState;
    return sState;
}

std::mutex& LoadLock()
{
    static std::mutex sLock;
    return sLock;
}

} // namespace

const TQbxLibrary* TQbxLibrary::Load(const QString& iConfigured)
{
    std::lock_guard guard(LoadLock());
    TLoaded& state = State();
    if (state.Tried)
        return state.Loaded ? &state.Functions : nullptr;
    // Set before the attempt, so that a failure is as final as a success and is not tried again in
    // this process.
    state.Tried = true;
    TVendorLibrary& library = state.Library;
    if (!library.Open(TVendorLibrary::SearchPaths(iConfigured, QStringLiteral("libqbx.so"))))
        return nullptr;
    TQbxLibrary& f = state.Functions;
    state.Loaded = library.Resolve("qbxTCPOpen", f.TCPOpen)
        && library.Resolve("qbxUDPOpen", f.UDPOpen)
        && library.Resolve("qbxEthernetOpen", f.EthernetOpen) && library.Resolve("qbxInit", f.Init)
        && library.Resolve("qbxStartInterface", f.StartInterface)
        && library.Resolve("qbxFree", f.Free)
        && library.Resolve("qbxUpdateSensorData", f.UpdateSensorData)
        && library.Resolve("qbxEthernetIFList", f.EthernetIFList)
        && library.Resolve("qbxEthernetIFFree", f.EthernetIFFree);
    // A missing export leaves the pointers resolved before it filled in, so the table is emptied;
    // Library stays as it is, for Error() to read.
    if (!state.Loaded)
        f = TQbxLibrary();
    return state.Loaded ? &f : nullptr;
}

// Takes no lock here, because the overload it calls locks the mutex, which is not recursive.
const TQbxLibrary* TQbxLibrary::Load(const Ref<IInstanceData>& iInstance)
{
    const Ref<IConfiguration> config = iInstance ? iInstance->GetConfig() : nullptr;
    return Load(config ? config->ReadString(QStringLiteral("Quorvane"), QStringLiteral("Quillbus"),
                    QStringLiteral("Library"), {})
                       : QString());
}

QString TQbxLibrary::Error()
{
    std::lock_guard guard(LoadLock());
    const TLoaded& state = State();
    return state.Loaded ? QString() : state.Library.Error();
}

bool TQbxLibrary::EthernetAdapters(QStringList& oAdapters, QString& oError) const
{
    char error[QBX_ERROR_SIZE] = {};
    qbx_ethernet_if* list = EthernetIFList(error);
    if (!list) {
        oError = QbxErrorText(error);
        return false;
    }
    for (const qbx_ethernet_if* adapter = list; adapter; adapter = adapter->Next) {
        const std::uint8_t* mac = adapter->MacAddress;
        oAdapters.append(QString::asprintf(
            "%.2x:%.2x:%.2x:%.2x:%.2x:%.2x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]));
    }
    // The list is the library's allocation and is given back once the addresses are copied out.
    EthernetIFFree(list);
    return true;
}

QString QbxErrorText(const char* iBuffer)
{
    return AnsiToString(
        QByteArray(iBuffer, static_cast<qsizetype>(strnlen(iBuffer, QBX_ERROR_SIZE))));
}
