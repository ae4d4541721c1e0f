#include "platform/k8055/K8055HidLibrary.h"

#include "platform/hid/HIDDevice.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr std::uint8_t kSetOutputs = 5;
constexpr int kReportSize = 8;
// Bits 4, 5, 0, 6 and 7 of the report carry inputs 1 to 5.
constexpr std::uint8_t kInputBits[5] = { 0x10, 0x20, 0x01, 0x40, 0x80 };
// A board queues at most this many reports; reading stops after them.
constexpr int kMaxQueued = 64;

} // namespace

TK8055HidLibrary::TK8055HidLibrary(TOpener iOpener)
    : fOpener(std::move(iOpener))
{
    if (!fOpener)
        fOpener = [](std::int32_t iAddress, QString& oError) -> std::unique_ptr<THIDDevice> {
            try {
                return HIDLibrary().Open(
                    VendorID, static_cast<std::uint16_t>(FirstProductID + iAddress), QString());
            } catch (const EHIDError& e) {
                oError = QString::fromUtf8(e.what());
                return nullptr;
            }
        };
}

TK8055HidLibrary::~TK8055HidLibrary() = default;

std::int32_t TK8055HidLibrary::InputsOfReport(std::uint8_t iByte)
{
    std::int32_t mask = 0;
    for (int i = 0; i < 5; ++i)
        if (iByte & kInputBits[i])
            mask |= 1 << i;
    return mask;
}

std::uint8_t TK8055HidLibrary::ReportOfInputs(std::int32_t iMask)
{
    std::uint8_t byte = 0;
    for (int i = 0; i < 5; ++i)
        if (iMask & (1 << i))
            byte |= kInputBits[i];
    return byte;
}

std::int32_t TK8055HidLibrary::OpenDevice(std::int32_t iAddress)
{
    if (iAddress < 0 || iAddress >= MaxBoards)
        return -1;
    TBoard& board = fBoards[static_cast<std::size_t>(iAddress)];
    if (!board.Device) {
        QString error;
        std::unique_ptr<THIDDevice> device = fOpener(iAddress, error);
        if (!device)
            return -1;
        board = TBoard {};
        board.Device = std::move(device);
    }
    fCurrent = iAddress;
    return iAddress;
}

void TK8055HidLibrary::CloseDevice()
{
    if (TBoard* board = Current())
        *board = TBoard {};
    fCurrent = -1;
}

std::int32_t TK8055HidLibrary::SetCurrentDevice(std::int32_t iAddress)
{
    const bool open = iAddress >= 0 && iAddress < MaxBoards
        && fBoards[static_cast<std::size_t>(iAddress)].Device;
    fCurrent = open ? iAddress : -1;
    return fCurrent;
}

TK8055HidLibrary::TBoard* TK8055HidLibrary::Current()
{
    if (fCurrent < 0)
        return nullptr;
    TBoard& board = fBoards[static_cast<std::size_t>(fCurrent)];
    return board.Device ? &board : nullptr;
}

std::int32_t TK8055HidLibrary::ReadAllDigital()
{
    TBoard* board = Current();
    if (!board)
        throw std::runtime_error("no board is open");
    bool any = false;
    for (int n = 0; n < kMaxQueued; ++n) {
        const QByteArray report = board->Device->Read(0);
        if (report.isEmpty())
            break;
        board->Inputs = InputsOfReport(static_cast<std::uint8_t>(report[0]));
        any = true;
    }
    if (!any) {
        const QByteArray report = board->Device->Read(ReadTimeout);
        if (!report.isEmpty())
            board->Inputs = InputsOfReport(static_cast<std::uint8_t>(report[0]));
    }
    return board->Inputs;
}

void TK8055HidLibrary::SendOutputs(TBoard& iBoard)
{
    QByteArray report(1 + kReportSize, '\0'); // report ID 0: the board numbers none
    report[1] = static_cast<char>(kSetOutputs);
    report[2] = static_cast<char>(iBoard.Digital);
    report[3] = static_cast<char>(iBoard.Analog[0]);
    report[4] = static_cast<char>(iBoard.Analog[1]);
    iBoard.Device->Write(report);
}

void TK8055HidLibrary::SetDigitalChannel(std::int32_t iChannel)
{
    TBoard* board = Current();
    if (!board || iChannel < 1 || iChannel > 8)
        return;
    board->Digital = static_cast<std::uint8_t>(board->Digital | (1u << (iChannel - 1)));
    SendOutputs(*board);
}

void TK8055HidLibrary::ClearDigitalChannel(std::int32_t iChannel)
{
    TBoard* board = Current();
    if (!board || iChannel < 1 || iChannel > 8)
        return;
    board->Digital = static_cast<std::uint8_t>(board->Digital & ~(1u << (iChannel - 1)));
    SendOutputs(*board);
}

void TK8055HidLibrary::ClearAllDigital()
{
    TBoard* board = Current();
    if (!board)
        return;
    board->Digital = 0;
    SendOutputs(*board);
}

void TK8055HidLibrary::OutputAnalogChannel(std::int32_t iChannel, std::int32_t iValue)
{
    TBoard* board = Current();
    if (!board || iChannel < 1 || iChannel > 2)
        return;
    board->Analog[static_cast<std::size_t>(iChannel - 1)]
        = static_cast<std::uint8_t>(std::clamp(iValue, 0, 255));
    SendOutputs(*board);
}
