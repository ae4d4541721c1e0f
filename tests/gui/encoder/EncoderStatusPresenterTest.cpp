// What the encoder's status screen object shows for the states of the encoder and its
// connections: disabled connections are not counted, none enabled says so, and the hint
// lists every connection.

#include "gui/encoder/EncoderStatusPresenter.h"

#include <gtest/gtest.h>

namespace {

// Hands connection rows written by hand to the static Compute and compares the label, button text,
// hint and mute flag it returns, so neither an encoder nor a window is needed. One call is checked
// in full, a table then covers label and muting, and a last call covers the hint while the encoder
// is off.
TEST(EncoderStatusPresenterTest, CountsEnabledConnectionsAndTheirListeners)
{
    const std::vector<TEncoderConnectionRow> rows {
        { QStringLiteral("Main"), true, ecsConnected, 40 },
        { QStringLiteral("Backup"), false, ecsDisconnected, 0 },
    };
    TEncoderStatusView view = TEncoderStatusPresenter::Compute(true, rows, false);
    EXPECT_EQ(view.Label, QStringLiteral("Online (1/1) - Listeners: 40"));
    EXPECT_EQ(view.ConnectText, QStringLiteral("Disconnect"));
    // A disabled row shows "disabled" in place of its state and carries no listener count; a
    // carriage return separates the rows.
    EXPECT_EQ(view.Hint, QStringLiteral("Main - connected - 40 listeners\rBackup - disabled"));
    EXPECT_FALSE(view.MeterMuted);

    struct TCase {
        bool Connected;
        std::vector<TEncoderConnectionRow> Rows;
        bool AlwaysShowLevel;
        const char* Label;
        bool Muted;
    };
    // In the second case one of two enabled rows is connected, giving 1/2, and only its 3
    // listeners count, not the 9 of the failed row. The last case differs from the other offline
    // one in its level option, which keeps the meter unmuted, and in having no rows.
    for (const TCase& c : {
             TCase { true, { { QStringLiteral("A"), false, ecsDisconnected, 0 } }, false,
                 "No connections", false },
             TCase { true,
                 { { QStringLiteral("A"), true, ecsConnected, 3 },
                     { QStringLiteral("B"), true, ecsError, 9 } },
                 false, "Connecting... (1/2) - Listeners: 3", false },
             TCase { false, { { QStringLiteral("A"), true, ecsDisconnected, 0 } }, false, "Offline",
                 true },
             TCase { false, {}, true, "Offline", false },
         }) {
        SCOPED_TRACE(c.Label);
        view = TEncoderStatusPresenter::Compute(c.Connected, c.Rows, c.AlwaysShowLevel);
        EXPECT_EQ(view.Label, QLatin1String(c.Label));
        EXPECT_EQ(view.MeterMuted, c.Muted);
    }
    // The hint reports each row's own state even though the encoder as a whole is not connected.
    view = TEncoderStatusPresenter::Compute(false,
        { { QStringLiteral("A"), true, ecsConnecting, 0 },
            { QStringLiteral("B"), true, ecsError, 0 } },
        false);
    EXPECT_EQ(view.Hint, QStringLiteral("A - connecting...\rB - Error"));
    EXPECT_EQ(view.ConnectText, QStringLiteral("Connect"));
}

} // namespace
