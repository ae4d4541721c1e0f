#pragma once

// TQbxLibrary: the console network library (remotes/QbxApi.h), loaded once per process on
// the first need and kept. Every export the program calls is resolved when it loads; a
// library that lacks one counts as absent, and nothing of it is called. The path: setting
// "Library" of section "Quillbus" (category "Quorvane"), else "plugins/libqbx.so" in the
// program's folder, else "libqbx.so" through the system's search path.
//
// Threads: Load is serialised; the functions are the library's.

#include "remotes/QbxApi.h"

#include "core/Interface.h"

#include <QString>
#include <QStringList>

class IInstanceData;

class TQbxLibrary {
public:
    // The loaded library, or null. iConfigured is used by the first call only.
    static const TQbxLibrary* Load(const QString& iConfigured);
    // The same with the path the instance's configuration names.
    static const TQbxLibrary* Load(const Ref<IInstanceData>& iInstance);
    // Why the library is absent (empty when it loaded, or before the first Load).
    static QString Error();

    // The network adapters as "xx:xx:xx:xx:xx:xx" (lower-case hexadecimal); false with the
    // library's text in oError when it gives no list.
    bool EthernetAdapters(QStringList& oAdapters, QString& oError) const;

    qbxTCPOpen_t TCPOpen = nullptr;
    qbxUDPOpen_t UDPOpen = nullptr;
    qbxEthernetOpen_t EthernetOpen = nullptr;
    qbxInit_t Init = nullptr;
    qbxStartInterface_t StartInterface = nullptr;
    qbxFree_t Free = nullptr;
    qbxUpdateSensorData_t UpdateSensorData = nullptr;
    qbxEthernetIFList_t EthernetIFList = nullptr;
    qbxEthernetIFFree_t EthernetIFFree = nullptr;
};

// The library's text in a buffer of QBX_ERROR_SIZE bytes, however it ended it.
QString QbxErrorText(const char* iBuffer);
