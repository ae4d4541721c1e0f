/*
 * Shows one player's caption, state, item and times in four labels stacked in a frame. It doesn't
 * listen for changes: a timer calls Refresh ten times a second, which asks the player for
 * everything anew. The player is therefore read on the thread that runs the panel's timer.
 */
#include "gui/playout/mainform/PlayerStatusPanel.h"

#include "playout/PlayerControlIntf.h"
#include "playout/PlayoutTypes.h"

#include "playlist/PlaylistIntf.h"

#include "core/EnumRoutines.h"
#include "core/Translate.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Whole seconds are cut, not rounded, and negative times become 0:00. 125.9 gives "2:05"; there is
// no hour part, so 3725 gives "62:05".
QString Minutes(double iSeconds)
{
    const int s = std::max(0, int(std::floor(iSeconds)));
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

TPlayerStatusPanel::TPlayerStatusPanel(const Ref<IPlaylistPlayerControl>& iPlayer, QWidget* iParent)
    : QFrame(iParent)
    , fPlayer(iPlayer)
{
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    fCaption = new QLabel(this);
    fState = new QLabel(this);
    fItem = new QLabel(this);
    fTime = new QLabel(this);
    QFont big = fTime->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    fTime->setFont(big);
    // Artist and title are shown as written, even where they contain something that looks like
    // markup.
    fItem->setTextFormat(Qt::PlainText);
    for (QLabel* label : { fCaption, fState, fItem, fTime })
        layout->addWidget(label);
    layout->addStretch(1);
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] { Refresh(); });
    timer->start(100);
    // Fills the labels at once, before the first tick.
    Refresh();
}

TPlayerStatusPanel::~TPlayerStatusPanel() = default;

QString TPlayerStatusPanel::StateText() const
{
    return EnumValueToKey(&EnumTypeInfo<TPlayerState>(), int(fPlayer->GetState()));
}

QString TPlayerStatusPanel::ItemText() const
{
    const Ref<IPlaylistItem> item = fPlayer->GetItem();
    if (!item)
        return {};
    const QString artist = item->GetArtist();
    return artist.isEmpty() ? item->GetTitle() : artist + QStringLiteral(" - ") + item->GetTitle();
}

QString TPlayerStatusPanel::TimeText() const
{
    const Ref<IPlaylistItem> item = fPlayer->GetItem();
    if (!item)
        return QStringLiteral("-:--");
    const double position = fPlayer->GetPosition();
    // Time played and time left: at 65.5 of 200 seconds it reads "1:05 / -2:14". Past the item's
    // end the rest stays at 0:00.
    return Minutes(position) + QStringLiteral(" / -") + Minutes(item->GetDuration() - position);
}

void TPlayerStatusPanel::Refresh()
{
    fCaption->setText(fPlayer->GetCaption());
    fState->setText(StateText());
    fItem->setText(ItemText());
    fTime->setText(TimeText());
}
