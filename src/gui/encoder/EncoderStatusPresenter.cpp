/*
 * Turns the streaming encoder's state into the texts and flags its status view shows. Read takes a
 * snapshot of the encoder and its connections under read locks, hands the copied rows to Compute,
 * then adds the two input flags. Compute works on plain values alone, so it can be called without
 * an encoder.
 */
#include "gui/encoder/EncoderStatusPresenter.h"

#include "encoder/EncoderIntf.h"

#include "core/Translate.h"
#include "core/UpdateScope.h"

namespace {

QString StateText(const TEncoderConnectionRow& iRow)
{
    // Tested before the state, so a disabled connection reads "disabled" whatever state it still
    // reports.
    if (!iRow.Enabled)
        return _("disabled");
    switch (iRow.State) {
    case ecsConnected:
        return _("connected - %1 listeners").arg(iRow.Listeners);
    case ecsConnecting:
        return _("connecting...");
    case ecsDisconnected:
        return _("disconnected");
    // Leaves the switch for the shared return below, which also catches a value outside the
    // enumeration.
    case ecsError:
        break;
    }
    return _("Error");
}

} // namespace

// Two enabled rows, one connected with 12 listeners and one in error, plus a disabled row give
// "Connecting... (1/2) - Listeners: 12": an error counts as enabled but not connected.
TEncoderStatusView TEncoderStatusPresenter::Compute(
    bool iConnected, const std::vector<TEncoderConnectionRow>& iRows, bool iAlwaysShowLevel)
{
    TEncoderStatusView view;
    view.Connected = iConnected;
    QStringList hint;
    int enabled = 0;
    int connected = 0;
    int listeners = 0;
    for (const TEncoderConnectionRow& row : iRows) {
        hint << row.Caption + QStringLiteral(" - ") + StateText(row);
        // A disabled row has its hint line by now but stays out of the counts.
        if (!row.Enabled)
            continue;
        ++enabled;
        if (row.State == ecsConnected) {
            ++connected;
            listeners += row.Listeners;
        }
    }
    view.Hint = hint.join(u'\r');
    if (iConnected) {
        if (enabled == 0)
            view.Label = _("No connections");
        else if (connected < enabled)
            view.Label = _("Connecting... (%1/%2) - Listeners: %3")
                             .arg(connected)
                             .arg(enabled)
                             .arg(listeners);
        else
            view.Label
                = _("Online (%1/%2) - Listeners: %3").arg(connected).arg(enabled).arg(listeners);
        view.ConnectText = _("Disconnect");
    } else {
        view.Label = _("Offline");
        view.ConnectText = _("Connect");
    }
    view.MeterMuted = !iConnected && !iAlwaysShowLevel;
    return view;
}

TEncoderStatusView TEncoderStatusPresenter::Read(
    IBassStreamingEncoder& iEncoder, bool iAlwaysShowLevel)
{
    std::vector<TEncoderConnectionRow> rows;
    bool connected = false;
    bool mic = false;
    bool line = false;
    {
        // Held only while values are copied; the block ends before Compute builds any text.
        TReadScope read(&iEncoder);
        connected = iEncoder.GetState() == esConnected;
        mic = iEncoder.GetInputEnabled(eiMic);
        line = iEncoder.GetInputEnabled(eiLine);
        Ref<IEncoderConnectionList> list = iEncoder.GetConnections();
        // Declared after the list reference, so it is destroyed first and the list outlives its
        // lock.
        TReadScope readList(list.get());
        for (std::int32_t i = 0; i < list->GetCount(); ++i) {
            Ref<IEncoderConnection> connection = list->GetItem(i);
            rows.push_back({ connection->GetCaption(), connection->GetEnabled(),
                connection->GetState(), connection->GetListeners() });
        }
    }
    TEncoderStatusView view = Compute(connected, rows, iAlwaysShowLevel);
    // Compute has no input for these two and leaves them false.
    view.MicActive = mic;
    view.LineActive = line;
    return view;
}
