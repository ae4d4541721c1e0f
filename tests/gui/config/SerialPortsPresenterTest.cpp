// The serial ports page's records without widgets: a port's section read into what the
// controls show, the change handlers with their fallbacks for text that does not parse,
// and the keys written back in order, the other keys of a section untouched.

#include "gui/config/SerialPortsPresenter.h"

#include "app/IniFileConfiguration.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

const QString kSerial = QStringLiteral("serial");

// Works on the section of COM1 in a store kept in a temporary folder. fDir has to stay declared
// before fConfig, whose initialiser uses its path; destruction in reverse order also lets the
// configuration go before the folder.
class SerialPortsPresenterTest : public ::testing::Test {
protected:
    void Write(const char* iKey, const char* iValue)
    {
        fConfig->WriteString(kSerial, QStringLiteral("COM1"), QString::fromLatin1(iKey),
            QString::fromLatin1(iValue));
    }
    QString Read(const char* iKey)
    {
        // The default "-" keeps a missing key apart from one stored empty.
        return fConfig->ReadString(kSerial, QStringLiteral("COM1"), QString::fromLatin1(iKey), "-");
    }

    testsupport::TempDir fDir;
    Ref<IConfiguration> fConfig { TIniFileConfiguration::Create(fDir.Path()) };
    TSerialPortsPresenter fPresenter;
};

// One stored section with the record and the list positions it should give. Both are needed
// because the record can keep a value that no list entry matches.
struct TLoadCase {
    const char* Name;
    std::vector<std::pair<const char*, const char*>> Keys;
    TComPortConfig Expected;
    // cbByteSize, cbParity, cbStopBits
    int ByteSizeIndex, ParityIndex, StopBitsIndex;
};

TEST_F(SerialPortsPresenterTest, SectionsReadAsTheControlsShowThem)
{
    // In the last case ByteSize 5 and Parity X stay in the record while their lists show entry 0,
    // but StopBits 3 becomes 1 in the record itself. Byte size 7 is entry 0 and 8 is entry 1; stop
    // bits 1, 1.5 and 2 are entries 0, 1 and 2.
    const TLoadCase cases[] = {
        { "defaults", {}, { 0, 9600, 8, 'N', 1, 4096, 4096 }, 1, 0, 0 },
        { "one and a half stop bits, empty parity",
            { { "StopBits", "1.5" }, { "Parity", "" }, { "BaudRate", "19200" } },
            { 0, 19200, 8, 'N', 1.5, 4096, 4096 }, 1, 0, 1 },
        { "parity by its first character, two stop bits",
            { { "Parity", "Even" }, { "StopBits", "2" }, { "ByteSize", "7" } },
            { 0, 9600, 7, 'E', 2, 4096, 4096 }, 0, 1, 2 },
        { "values outside the lists show the first entry",
            { { "StopBits", "3" }, { "Parity", "X" }, { "ByteSize", "5" }, { "RxBuffer", "512" } },
            { 0, 9600, 5, 'X', 1, 512, 4096 }, 0, 0, 0 },
    };
    for (const TLoadCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without this the keys of one case would still be there for the next.
        fConfig->EraseSection(kSerial, QStringLiteral("COM1"));
        for (const auto& [key, value] : c.Keys)
            Write(key, value);
        // No Select follows: loading alone leaves the only port selected, so the index getters
        // below refer to it.
        fPresenter.Load(fConfig, { QStringLiteral("COM1") });
        ASSERT_EQ(fPresenter.Records().size(), 1U);
        EXPECT_TRUE(fPresenter.Records()[0] == c.Expected);
        EXPECT_EQ(fPresenter.ByteSizeIndex(), c.ByteSizeIndex);
        EXPECT_EQ(fPresenter.ParityIndex(), c.ParityIndex);
        EXPECT_EQ(fPresenter.StopBitsIndex(), c.StopBitsIndex);
    }
}

TEST_F(SerialPortsPresenterTest, HandlersChangeTheSelectedPortAndSaveWritesEveryKey)
{
    Write("Device", "/dev/pts/99");
    fConfig->WriteString(kSerial, "COM2", "BaudRate", "4800");
    fPresenter.Load(fConfig, { QStringLiteral("COM1"), QStringLiteral("COM2") });
    fPresenter.Select(0);
    // Text that is no number gives a fixed fallback: "fast" is saved as 9600 and "big" as 10240,
    // not the 4096 an unset buffer loads with. " 2048 " is accepted with its blanks.
    fPresenter.SetBaudRateText(QStringLiteral("fast"));
    fPresenter.SetRxBufferText(QStringLiteral("big"));
    fPresenter.SetTxBufferText(QStringLiteral(" 2048 "));
    fPresenter.SetParityText(QStringLiteral("O"));
    fPresenter.SetStopBitsIndex(1);
    fPresenter.SetByteSizeText(QStringLiteral("7"));
    // Moving to COM2 must not lose the edits of COM1, as Save writes the records of both ports.
    fPresenter.Select(1);
    EXPECT_EQ(fPresenter.BaudRateText(), "4800");
    fPresenter.SetShowAllPorts(true);
    fPresenter.Save(fConfig);

    EXPECT_EQ(Read("BaudRate"), "9600");
    EXPECT_EQ(Read("RxBuffer"), "10240");
    EXPECT_EQ(Read("TxBuffer"), "2048");
    EXPECT_EQ(Read("Parity"), "O");
    EXPECT_EQ(Read("StopBits"), "1.5");
    EXPECT_EQ(Read("ByteSize"), "7");
    EXPECT_EQ(Read("Device"), "/dev/pts/99");
    EXPECT_EQ(fConfig->ReadString(kSerial, "COM2", "BaudRate", ""), "4800");
    // COM2 had only a baud rate stored, so this value is the default that Save wrote out.
    EXPECT_EQ(fConfig->ReadString(kSerial, "COM2", "StopBits", ""), "1");
    EXPECT_TRUE(fConfig->ReadOnOff(kSerial, "Options", "ShowAllPorts", false));
}

TEST_F(SerialPortsPresenterTest, WithoutPortsNothingIsSelectedOrChanged)
{
    fPresenter.Load(fConfig, {});
    EXPECT_EQ(fPresenter.Selected(), -1);
    // With nothing selected the handler has no record to change, and the getter below gives an
    // empty text.
    fPresenter.SetBaudRateText(QStringLiteral("1200"));
    EXPECT_EQ(fPresenter.BaudRateText(), QString());
    fPresenter.Save(fConfig);
    // The default is true here, so reading false proves that Save wrote the option even without
    // ports.
    EXPECT_FALSE(fConfig->ReadOnOff(kSerial, "Options", "ShowAllPorts", true));
}

} // namespace
