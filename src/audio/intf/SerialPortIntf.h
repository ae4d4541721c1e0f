#pragma once

// The serial ports of the computer: the instance's manager lists them by the names COM1 to
// COM50 and hands out one shared port object per name, so that every remote, action and
// script that talks to one port uses one connection with one set of line settings. A port
// sends asynchronously, in the order of the SendStr calls, and posts "COMPORT_DATA" (the
// port name, the received bytes) to its observers for every burst it receives, and
// "COMPORT_LOST" (the port name, the reason) once when its line goes away; it is closed
// then, and Open tries the line again.

#include "core/Interface.h"
#include "core/UpdateObjectIntf.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <cstdint>

class IStrings;

class IComPort : public virtual IObservable {
public:
    static constexpr TGUID IID = TGUID::FromString("{6B0C2E71-8F3D-4A59-9C14-5D7E3A2B1F08}");

    // Parity by its letter: E even, M mark, O odd, S space, anything else none; stop bits
    // 1 give one, 1.5 and 2 two, other values leave them as they are.
    virtual void SetParameters(
        std::int32_t iBaudRate, std::uint8_t iByteSize, QChar iParity, float iStopBits)
        = 0;
    virtual void SetRxBuffer(std::int32_t iSize) = 0;
    virtual void SetTxBuffer(std::int32_t iSize) = 0;
    // Raises with the system's reason when the line cannot be opened.
    virtual void Open() = 0;
    virtual void Close() = 0;
    // Queued; the bytes leave from the port's own thread.
    virtual void SendStr(const QByteArray& iData) = 0;
    // The COM number.
    virtual std::int32_t GetPort() = 0;
    virtual void SetDTR(bool iValue) = 0;
};

class ISerialPortManager : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{1330E0B9-AE55-492D-B96F-2C270D6387A9}");

    // A copy of the offered names, ascending.
    virtual Ref<IStrings> GetPortList() = 0;
    // "Invalid serial port: %s" for a name the list does not offer. The port lives as long
    // as the manager.
    virtual Ref<IComPort> GetPort(const QString& iName) = 0;
};
