#pragma once

// TIOPort: a parallel-port register for scripts (IOPort(iPort)), by its legacy I/O
// address. It reaches the register through the kernel's parallel-port driver
// (platform/parport/ParallelPort.h), never through raw I/O space: an address that is no
// register of a port the kernel lists is refused, and so is a port the user may not open.
//
// Threads: the script's; the driver serialises the port's users.

#include "remotes/CoreRemoteIntf.h"

#include "core/InterfacedObject.h"

#include <memory>

class TPortRegister;

class TIOPort : public TInterfacedObject, public virtual IIOPort {
public:
    // Raises an Exception with the driver's reason when the register cannot be reached.
    explicit TIOPort(std::uint16_t iPort);
    explicit TIOPort(std::unique_ptr<TPortRegister> iRegister);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::uint8_t Read() override;
    void Write(std::uint8_t iValue) override;
    void WriteAND(std::uint8_t iValue) override;
    void WriteOR(std::uint8_t iValue) override;
    void WriteXOR(std::uint8_t iValue) override;

protected:
    ~TIOPort() override;

private:
    std::unique_ptr<TPortRegister> fRegister;
};
