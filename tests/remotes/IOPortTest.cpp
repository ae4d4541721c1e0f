// The scripts' parallel-port registers: a legacy I/O address is found among the ports the
// kernel lists (data, status and control register of each), anything else is refused, and
// the read-modify-write calls keep the bits they do not change.

#include "remotes/IOPort.h"

#include "core/Exception.h"

#include "platform/parport/ParallelPort.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class TFakeRegister : public TPortRegister {
public:
    explicit TFakeRegister(std::uint8_t& ioValue)
        : fValue(ioValue)
    {
    }
    std::uint8_t Read() override { return fValue; }
    void Write(std::uint8_t iValue) override { fValue = iValue; }

private:
    std::uint8_t& fValue;
};

} // namespace

TEST(IOPortTest, ReadModifyWriteKeepsTheOtherBits)
{
    std::uint8_t value = 0xA4;
    const Ref<IIOPort> port(new TIOPort(std::make_unique<TFakeRegister>(value)));
    port->WriteOR(0x01);
    EXPECT_EQ(value, 0xA5);
    port->WriteAND(0xF0);
    EXPECT_EQ(value, 0xA0);
    port->WriteXOR(0xFF);
    EXPECT_EQ(value, 0x5F);
    port->Write(0x12);
    EXPECT_EQ(port->Read(), 0x12);
}

TEST(IOPortTest, AddressesAreRegistersOfTheKernelsPortsOnly)
{
    testsupport::TempDir proc;
    testsupport::WriteFileBytes(proc.File("parport0/base-addr"), "888\t1912\n"); // 0x378
    testsupport::WriteFileBytes(proc.File("parport1/base-addr"), "632\t1656\n"); // 0x278
    testsupport::WriteFileBytes(proc.File("default/timeslice"), "200\n");
    struct TCase {
        std::uint16_t Address;
        int Port;
        TParallelRegister Register;
    };
    const TCase cases[] = {
        { 0x378, 0, TParallelRegister::Data },
        { 0x379, 0, TParallelRegister::Status },
        { 0x37A, 0, TParallelRegister::Control },
        { 0x278, 1, TParallelRegister::Data },
        { 0x27A, 1, TParallelRegister::Control },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Address);
        const TParallelAddress address = FindParallelRegister(c.Address, proc.Path());
        EXPECT_EQ(address.Port, c.Port);
        EXPECT_EQ(address.Register, c.Register);
    }
    for (const std::uint16_t outside : { 0x37B, 0x377, 0x3BC, 0x60 }) {
        SCOPED_TRACE(outside);
        EXPECT_THROW(FindParallelRegister(outside, proc.Path()), EParallelPortError);
    }
    // The port is listed, its node is not there.
    testsupport::TempDir dev;
    try {
        OpenParallelRegister(0x278, proc.Path(), dev.Path());
        FAIL() << "opened a node that is not there";
    } catch (const EParallelPortError& e) {
        EXPECT_EQ(std::string(e.what()),
            "cannot open " + dev.File("parport1").toStdString() + ": No such file or directory");
    }
}
