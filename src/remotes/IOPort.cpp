#include "remotes/IOPort.h"

#include "core/Exception.h"

#include "platform/parport/ParallelPort.h"

TIOPort::TIOPort(std::uint16_t iPort)
{
    try {
        fRegister = OpenParallelRegister(iPort);
    } catch (const EParallelPortError& e) {
        throw Exception(QString::fromStdString(e.what()));
    }
}

TIOPort::TIOPort(std::unique_ptr<TPortRegister> iRegister)
    : fRegister(std::move(iRegister))
{
}

TIOPort::~TIOPort() = default;

HRESULT TIOPort::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IIOPort>(this, iIID, oObject);
}

std::uint8_t TIOPort::Read()
{
    try {
        return fRegister->Read();
    } catch (const EParallelPortError& e) {
        throw Exception(QString::fromStdString(e.what()));
    }
}

void TIOPort::Write(std::uint8_t iValue)
{
    try {
        fRegister->Write(iValue);
    } catch (const EParallelPortError& e) {
        throw Exception(QString::fromStdString(e.what()));
    }
}

void TIOPort::WriteAND(std::uint8_t iValue)
{
    Write(static_cast<std::uint8_t>(Read() & iValue));
}

void TIOPort::WriteOR(std::uint8_t iValue)
{
    Write(static_cast<std::uint8_t>(Read() | iValue));
}

void TIOPort::WriteXOR(std::uint8_t iValue)
{
    Write(static_cast<std::uint8_t>(Read() ^ iValue));
}
