#pragma once

// TComPortAdapter: one serial port of the instance's port manager, shared by every user of
// its name. Its settings come from the configuration (category "serial", section the port
// name) when it is made; "Device" names the line behind the name (default /dev/ttyS<n-1>
// for COMn). Sends leave from the adapter's own message thread in the order of SendStr;
// every burst the line receives is posted to the observers as "COMPORT_DATA" (port name,
// bytes).
//
// A port that nobody opened opens on its first send. A line that goes away (unplugged, the
// other end of a pseudo terminal closed) is closed and "COMPORT_LOST" (port name, reason)
// goes to the observers; Open tries the device again.
//
// Threads: any; the line is written only on the adapter's message thread.

#include "audio/intf/SerialPortIntf.h"
#include "core/UpdateObject.h"
#include "platform/serial/SerialLine.h"

#include <memory>

class TComPortAdapter : public TUpdateObject, public virtual IComPort {
public:
    static const TClassInfo& ClassInfo();

    // "Invalid port: %s" unless the name is COM followed by digits.
    TComPortAdapter(const Ref<IInstanceData>& iInstance, const QString& iPort);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void SetParameters(
        std::int32_t iBaudRate, std::uint8_t iByteSize, QChar iParity, float iStopBits) override;
    void SetRxBuffer(std::int32_t iSize) override;
    void SetTxBuffer(std::int32_t iSize) override;
    void Open() override;
    void Close() override;
    void SendStr(const QByteArray& iData) override;
    std::int32_t GetPort() override { return fNumber; }
    void SetDTR(bool iValue) override;

    // The line settings of the port's section (the defaults where a key is missing).
    static TSerialLine::TSettings ReadSettings(
        const Ref<IInstanceData>& iInstance, const QString& iPort);
    // The device behind a port name; empty for a name that is not COM followed by digits.
    static QString DevicePath(const Ref<IInstanceData>& iInstance, const QString& iPort);

protected:
    ~TComPortAdapter() override;

    void BeforeDestruction() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    void DataAvailable(const QByteArray& iData);

    const QString fPort;
    std::int32_t fNumber = 0;
    QString fDevice;
    std::unique_ptr<TSerialLine> fLine;
    std::int32_t fRxBuffer = 4096;
    std::int32_t fTxBuffer = 4096;
};
