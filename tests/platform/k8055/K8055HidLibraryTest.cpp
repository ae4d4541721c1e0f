// The experiment boards' library on simulated boards: the output reports it writes, the
// inputs it reads from the newest report, the current board, and a board that fails.

#include "platform/k8055/K8055TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace k8055test;

class K8055HidLibraryTest : public ::testing::Test {
protected:
    TSimulatedBoards fBoards;
    TK8055HidLibrary fLibrary { fBoards.Opener() };
};

} // namespace

TEST_F(K8055HidLibraryTest, InputBitsMapToTheFiveInputs)
{
    // Report bits 4, 5, 0, 6, 7 are inputs 1 to 5; bits 1 to 3 are not inputs.
    const struct {
        std::uint8_t Byte;
        std::int32_t Mask;
    } cases[] = { { 0x10, 0x01 }, { 0x20, 0x02 }, { 0x01, 0x04 }, { 0x40, 0x08 }, { 0x80, 0x10 },
        { 0x0E, 0x00 }, { 0xFF, 0x1F } };
    for (const auto& c : cases) {
        EXPECT_EQ(TK8055HidLibrary::InputsOfReport(c.Byte), c.Mask) << int(c.Byte);
        EXPECT_EQ(
            TK8055HidLibrary::InputsOfReport(TK8055HidLibrary::ReportOfInputs(c.Mask)), c.Mask);
    }
}

TEST_F(K8055HidLibraryTest, OutputsGoToTheCurrentBoardWhole)
{
    const auto board0 = fBoards.Attach(0);
    const auto board1 = fBoards.Attach(1);
    EXPECT_EQ(fLibrary.OpenDevice(3), -1); // not attached
    EXPECT_EQ(fLibrary.OpenDevice(7), -1); // no such address
    EXPECT_EQ(fLibrary.SetCurrentDevice(1), -1); // not open yet
    ASSERT_EQ(fLibrary.OpenDevice(0), 0);
    ASSERT_EQ(fLibrary.OpenDevice(1), 1);

    ASSERT_EQ(fLibrary.SetCurrentDevice(0), 0);
    fLibrary.SetDigitalChannel(3);
    fLibrary.SetDigitalChannel(8);
    fLibrary.OutputAnalogChannel(2, 300); // clamped
    fLibrary.SetDigitalChannel(9); // no such output: nothing sent
    fLibrary.OutputAnalogChannel(3, 10);
    EXPECT_EQ(board0->Writes, 3);
    EXPECT_EQ(board0->Digital, 0x84);
    EXPECT_EQ(board0->Analog2, 255);

    ASSERT_EQ(fLibrary.SetCurrentDevice(1), 1);
    fLibrary.SetDigitalChannel(1);
    fLibrary.OutputAnalogChannel(1, 128);
    EXPECT_EQ(board1->Digital, 0x01);
    EXPECT_EQ(board1->Analog1, 128);
    EXPECT_EQ(board0->Digital, 0x84); // untouched

    ASSERT_EQ(fLibrary.SetCurrentDevice(0), 0);
    fLibrary.ClearDigitalChannel(8);
    EXPECT_EQ(board0->Digital, 0x04);
    EXPECT_EQ(board0->Analog2, 255); // every report carries all outputs
    fLibrary.ClearAllDigital();
    EXPECT_EQ(board0->Digital, 0x00);

    fLibrary.CloseDevice();
    EXPECT_FALSE(board0->IsOpen());
    EXPECT_TRUE(board1->IsOpen());
    EXPECT_EQ(fLibrary.SetCurrentDevice(0), -1);
    EXPECT_THROW(fLibrary.ReadAllDigital(), std::runtime_error);
}

TEST_F(K8055HidLibraryTest, ReadingTakesTheNewestReport)
{
    const auto board = fBoards.Attach(2);
    ASSERT_EQ(fLibrary.OpenDevice(2), 2);
    EXPECT_EQ(fLibrary.ReadAllDigital(), 0); // waits for the next report
    board->SetInputs(0x01);
    board->SetInputs(0x03);
    board->SetInputs(0x12);
    EXPECT_EQ(fLibrary.ReadAllDigital(), 0x12);
    EXPECT_TRUE(board->Queued.empty());
    EXPECT_EQ(fLibrary.ReadAllDigital(), 0x12);

    board->SetFailing(true);
    EXPECT_THROW(fLibrary.ReadAllDigital(), std::runtime_error);
    EXPECT_THROW(fLibrary.SetDigitalChannel(1), std::runtime_error);
}
