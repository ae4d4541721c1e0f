#pragma once

// The records and exports of the console maker's network library (qbx), as the program
// expects them: the node a program offers on the console network (its description and a
// table of objects), the handler the library runs the node with, and the set-actuator-data
// callback through which the console writes an actuator. C calling convention throughout. The
// program sets only the fields named in TQuillbusRemote; every other field is zero. The stand-in of
// the tests is built from this header.
//
// Every text is zero-terminated in the legacy code page. The error buffer handed to a call
// holds QBX_ERROR_SIZE bytes; the library writes at most that many, its last one zero.

#include <cstdint>

extern "C" {

#define QBX_ERROR_SIZE 256
#define QBX_DESCRIPTION_SIZE 32
#define QBX_NODE_DESCRIPTION_SIZE 64

typedef struct qbx_interface qbx_interface;
typedef struct qbx_handler qbx_handler;

typedef struct qbx_sensor {
    int8_t Type; // 0: the object is no sensor
    uint8_t Size;
    int64_t Minimum;
    int64_t Maximum;
    int64_t Data;
    uint8_t UpdateFrequency;
} qbx_sensor;

typedef struct qbx_actuator {
    int8_t Type; // 0: the object is no actuator
    uint8_t Size;
    int64_t Minimum;
    int64_t Maximum;
    int64_t Default;
    int64_t Data;
} qbx_actuator;

typedef struct qbx_object {
    char Description[QBX_DESCRIPTION_SIZE];
    uint8_t Services;
    qbx_sensor Sensor;
    qbx_actuator Actuator;
} qbx_object;

typedef struct qbx_node_info {
    uint16_t QuillbusAddr;
    uint8_t Services;
    char Description[QBX_NODE_DESCRIPTION_SIZE];
    char Name[QBX_DESCRIPTION_SIZE];
    uint16_t ManufacturerID;
    uint16_t ProductID;
    uint16_t UniqueIDPerProduct;
    uint8_t FirmwareMajorRevision;
    uint8_t FirmwareMinorRevision;
    uint8_t ProtocolMajorRevision;
    uint8_t ProtocolMinorRevision;
    uint16_t NumberOfObjects;
    uint16_t DefaultEngineAddr;
} qbx_node_info;

// The console wrote iData to object iObject (a network object number); 0 accepts the
// write, -1 refuses it. Called on a thread of the library.
typedef int (*qbx_set_actuator_data)(qbx_handler* iHandler, uint16_t iObject, int64_t iData);

// What qbxInit returns; the node fills in the last two fields.
struct qbx_handler {
    qbx_interface* Interface;
    qbx_node_info* Node;
    qbx_object* Objects;
    void* UserData;
    qbx_set_actuator_data cb_SetActuatorData;
};

// One network adapter of the list qbxEthernetIFList returns.
typedef struct qbx_ethernet_if {
    struct qbx_ethernet_if* Next;
    char Name[QBX_NODE_DESCRIPTION_SIZE];
    uint8_t MacAddress[6];
} qbx_ethernet_if;

// Null and a text in oError on failure.
typedef qbx_interface* (*qbxTCPOpen_t)(
    const char* iUrl, const char* iPort, void* iReserved1, void* iReserved2, char* oError);
typedef qbx_interface* (*qbxUDPOpen_t)(
    const char* iUrl, const char* iPort, void* iReserved, char* oError);
typedef qbx_interface* (*qbxEthernetOpen_t)(const char* iDevice, char* oError);
// The node and the objects stay where they are, unchanged, until qbxFree.
typedef qbx_handler* (*qbxInit_t)(
    qbx_node_info* iNode, qbx_object* iObjects, qbx_interface* iInterface, char* oError);
typedef int (*qbxStartInterface_t)(qbx_interface* iInterface, char* oError);
// Stops the library's threads (no callback runs after it returns) and frees the handler
// and its interface.
typedef void (*qbxFree_t)(qbx_handler* iHandler);
typedef int (*qbxUpdateSensorData_t)(qbx_handler* iHandler, uint16_t iObject, int64_t iData);
typedef qbx_ethernet_if* (*qbxEthernetIFList_t)(char* oError);
typedef void (*qbxEthernetIFFree_t)(qbx_ethernet_if* iList);

} // extern "C"
