// A stand-in of the console network library with a small simulator of the console side:
// it checks what the program hands it the way the network would (object numbers, sensor
// and actuator types), keeps what the console would see of the sensors, and writes
// actuators on a thread of its own as the console would. fake_* exports let a test steer
// it and read what it saw.

#include "remotes/QbxApi.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>

struct qbx_interface {
    std::string Mode;
};

namespace {

struct TFake {
    std::mutex Lock;
    int Opens = 0;
    int Frees = 0;
    int Starts = 0;
    int Alive = 0;
    std::string Mode, Url, Port, Device;
    std::string OpenError, InitError;
    int Adapters = 2;
    qbx_handler* Handler = nullptr;
    std::map<int, long long> Sensors;
};

TFake gFake;

void SetError(char* oError, const std::string& iText)
{
    std::snprintf(oError, QBX_ERROR_SIZE, "%s", iText.c_str());
}

qbx_interface* Open(
    const char* iMode, const char* iUrl, const char* iPort, const char* iDevice, char* oError)
{
    std::lock_guard guard(gFake.Lock);
    ++gFake.Opens;
    gFake.Mode = iMode;
    gFake.Url = iUrl ? iUrl : "";
    gFake.Port = iPort ? iPort : "";
    gFake.Device = iDevice ? iDevice : "";
    if (!gFake.OpenError.empty()) {
        SetError(oError, gFake.OpenError);
        return nullptr;
    }
    if (gFake.Mode == "Ethernet" && gFake.Device.empty()) {
        SetError(oError, "no network adapter given");
        return nullptr;
    }
    if (gFake.Mode != "Ethernet" && gFake.Url.empty()) {
        SetError(oError, "no engine address given");
        return nullptr;
    }
    return new qbx_interface { gFake.Mode };
}

// The object of that network number, or null.
qbx_object* Object(qbx_handler* iHandler, int iObject)
{
    const int index = iObject - 1024;
    if (!iHandler || index < 0 || index >= iHandler->Node->NumberOfObjects)
        return nullptr;
    return &iHandler->Objects[index];
}

} // namespace

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT qbx_interface* qbxTCPOpen(const char* iUrl, const char* iPort, void*, void*, char* oError)
{
    return Open("TCP", iUrl, iPort, nullptr, oError);
}

EXPORT qbx_interface* qbxUDPOpen(const char* iUrl, const char* iPort, void*, char* oError)
{
    return Open("UDP", iUrl, iPort, nullptr, oError);
}

EXPORT qbx_interface* qbxEthernetOpen(const char* iDevice, char* oError)
{
    return Open("Ethernet", nullptr, nullptr, iDevice, oError);
}

EXPORT qbx_handler* qbxInit(
    qbx_node_info* iNode, qbx_object* iObjects, qbx_interface* iInterface, char* oError)
{
    std::lock_guard guard(gFake.Lock);
    if (!gFake.InitError.empty() || !iNode || !iObjects || iNode->NumberOfObjects == 0) {
        SetError(oError, gFake.InitError.empty() ? "no objects" : gFake.InitError);
        delete iInterface;
        return nullptr;
    }
    auto* handler = new qbx_handler {};
    handler->Interface = iInterface;
    handler->Node = iNode;
    handler->Objects = iObjects;
    gFake.Handler = handler;
    ++gFake.Alive;
    return handler;
}

EXPORT int qbxStartInterface(qbx_interface*, char*)
{
    std::lock_guard guard(gFake.Lock);
    ++gFake.Starts;
    return 0;
}

EXPORT void qbxFree(qbx_handler* iHandler)
{
    std::lock_guard guard(gFake.Lock);
    ++gFake.Frees;
    --gFake.Alive;
    if (gFake.Handler == iHandler)
        gFake.Handler = nullptr;
    delete iHandler->Interface;
    delete iHandler;
}

EXPORT int qbxUpdateSensorData(qbx_handler* iHandler, uint16_t iObject, int64_t iData)
{
    std::lock_guard guard(gFake.Lock);
    const qbx_object* object = iHandler == gFake.Handler ? Object(iHandler, iObject) : nullptr;
    if (!object || object->Sensor.Type == 0 || iData < object->Sensor.Minimum
        || iData > object->Sensor.Maximum)
        return -1;
    gFake.Sensors[iObject] = iData;
    return 0;
}

EXPORT qbx_ethernet_if* qbxEthernetIFList(char* oError)
{
    std::lock_guard guard(gFake.Lock);
    if (gFake.Adapters == 0) {
        SetError(oError, "no network adapters found");
        return nullptr;
    }
    qbx_ethernet_if* list = nullptr;
    for (int i = gFake.Adapters; i > 0; --i) {
        auto* adapter = new qbx_ethernet_if {};
        adapter->Next = list;
        std::snprintf(adapter->Name, sizeof adapter->Name, "eth%d", i - 1);
        const uint8_t mac[6] = { 0x02, 0x00, 0x5E, 0xAB, 0x0C, static_cast<uint8_t>(i - 1) };
        std::memcpy(adapter->MacAddress, mac, sizeof mac);
        list = adapter;
    }
    return list;
}

EXPORT void qbxEthernetIFFree(qbx_ethernet_if* iList)
{
    while (iList) {
        qbx_ethernet_if* next = iList->Next;
        delete iList;
        iList = next;
    }
}

// The console writes an actuator: the callback runs on a thread of the library; its
// answer, or -2 with no handler or callback.
EXPORT int fake_WriteActuator(int iObject, long long iData)
{
    qbx_handler* handler = nullptr;
    {
        std::lock_guard guard(gFake.Lock);
        handler = gFake.Handler;
    }
    if (!handler || !handler->cb_SetActuatorData)
        return -2;
    int result = -2;
    std::thread writer([&] {
        result = handler->cb_SetActuatorData(handler, static_cast<uint16_t>(iObject), iData);
    });
    writer.join();
    return result;
}

// The sensor's value as the console sees it; -1 while never set.
EXPORT long long fake_Sensor(int iObject)
{
    std::lock_guard guard(gFake.Lock);
    const auto found = gFake.Sensors.find(iObject);
    return found == gFake.Sensors.end() ? -1 : found->second;
}

EXPORT int fake_State(const char* iWhat)
{
    std::lock_guard guard(gFake.Lock);
    const std::string what = iWhat;
    return what == "opens" ? gFake.Opens
        : what == "frees"  ? gFake.Frees
        : what == "starts" ? gFake.Starts
        : what == "alive"  ? gFake.Alive
                           : -1;
}

// What the last open got: "mode", "url", "port", "device".
EXPORT const char* fake_Text(const char* iWhat)
{
    std::lock_guard guard(gFake.Lock);
    const std::string what = iWhat;
    return what == "mode" ? gFake.Mode.c_str()
        : what == "url"   ? gFake.Url.c_str()
        : what == "port"  ? gFake.Port.c_str()
                          : gFake.Device.c_str();
}

// The node of the live handler, or null.
EXPORT const qbx_node_info* fake_Node()
{
    std::lock_guard guard(gFake.Lock);
    return gFake.Handler ? gFake.Handler->Node : nullptr;
}

// Failures of the next calls ("" for none), and how many adapters the list shows.
EXPORT void fake_Fail(const char* iOpen, const char* iInit)
{
    std::lock_guard guard(gFake.Lock);
    gFake.OpenError = iOpen;
    gFake.InitError = iInit;
}

EXPORT void fake_SetAdapters(int iCount)
{
    std::lock_guard guard(gFake.Lock);
    gFake.Adapters = iCount;
}
