#pragma once

// One register of a parallel port, named by its legacy I/O address: a port's base address
// is its data register, base + 1 its status register (read only) and base + 2 its control
// register. The port is found by the base address the kernel lists for it
// (/proc/sys/dev/parport/parportN/base-addr) and reached through its ppdev node
// (/dev/parportN), so that any user allowed on that node (the group lp) may use it and
// nothing else of the machine's I/O space is reachable. Each call claims the port for
// itself and lets go of it after.
//
// Threads: any; the kernel serialises the claims.

#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>

class EParallelPortError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TPortRegister {
public:
    virtual ~TPortRegister() = default;
    virtual std::uint8_t Read() = 0;
    virtual void Write(std::uint8_t iValue) = 0;
};

enum class TParallelRegister { Data, Status, Control };

struct TParallelAddress {
    int Port = -1; // N of /dev/parportN
    TParallelRegister Register = TParallelRegister::Data;
};

// The port and register of a legacy I/O address, from the kernel's list under iProcRoot;
// raises EParallelPortError for an address that is no register of a listed port.
TParallelAddress FindParallelRegister(
    std::uint16_t iAddress, const QString& iProcRoot = QStringLiteral("/proc/sys/dev/parport"));

// The register through ppdev; raises EParallelPortError when the address is none of a
// port's or its node cannot be opened.
std::unique_ptr<TPortRegister> OpenParallelRegister(std::uint16_t iAddress,
    const QString& iProcRoot = QStringLiteral("/proc/sys/dev/parport"),
    const QString& iDeviceRoot = QStringLiteral("/dev"));
