/*
 * Paints a progress strip by polling instead of waiting for notifications. The timer drives
 * Tick(), which picks the player, settles the visibility and repaints; paintEvent() then draws
 * from the stored player, skin and options without asking the engine. The skin is loaded
 * separately, at construction and on palette changes.
 */
#include "gui/playout/ProgressPanel.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/QtColor.h"

#include "playout/PlayerControlIntf.h"
#include "playout/PlayoutIntf.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {

const QString kProgressGui = QStringLiteral("gui");
const QString kProgressSection = QStringLiteral("ProgressBar");
constexpr int kProgressDefaultInterval = 100;
constexpr int kProgressHeight = 32;

} // namespace

TProgressPanel::TProgressPanel(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const Ref<IPlayoutEngine>& iEngine)
    : QWidget(iOwner)
    , fInstance(iInstance)
    , fSkinManager(GetSkinManager(iInstance))
    , fEngine(iEngine)
    , fSkin(TProgressBarSkin::CreateDefault())
    , fOptions { pboRamp, pboSplit }
{
    setObjectName(QStringLiteral("ProgressPanel"));
    int interval = kProgressDefaultInterval;
    if (const Ref<IConfiguration> config = iInstance->GetConfig()) {
        const Ref<IConfigValues> values = config->ReadSectionValues(kProgressGui, kProgressSection);
        fOptions = TEnumSet<TProgressBarOption>::FromConfigValues(values, fOptions);
        interval = values->ReadInteger(QStringLiteral("UpdateInterval"), kProgressDefaultInterval);
    }
    setFixedHeight(kProgressHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    LoadSkin();
    fTimer = new QTimer(this);
    // A configured 0 or negative value becomes 1 ms, since a QTimer with interval 0 fires on every
    // pass of the event loop.
    fTimer->setInterval(std::max(1, interval));
    connect(fTimer, &QTimer::timeout, this, [this] { Tick(); });
    fTimer->start();
}

TProgressPanel::~TProgressPanel()
{
    // Deleted here rather than as a child of the widget, so that the timer is gone before the
    // members its tick uses are released.
    delete fTimer;
    fTimer = nullptr;
}

void TProgressPanel::LoadSkin()
{
    // Starting from the defaults keeps colours of the previous skin from surviving when the new
    // one has no such section.
    fSkin = TProgressBarSkin::CreateDefault();
    if (fSkinManager)
        if (const Ref<IConfigValues> values
            = fSkinManager->GetSectionValuesEx({ kProgressSection }))
            fSkin = TProgressBarSkin::LoadSkin(values, QString());
    update();
}

void TProgressPanel::Tick()
{
    const std::vector<Ref<IPlayerControl>> players
        = fEngine ? fEngine->GetActivePlayers() : std::vector<Ref<IPlayerControl>>();
    // The front of the engine's list is the player to follow; an empty list clears the reference,
    // so a finished player is not held on to.
    fPlayer = players.empty() ? Ref<IPlayerControl>() : players.front();
    // The timer keeps running while the strip is hidden, which is how a later tick can show it
    // again. Without AutoHide a strip that was hidden elsewhere comes back on the next tick.
    if (fOptions.Contains(pboAutoHide))
        setVisible(bool(fPlayer));
    else if (isHidden())
        show();
    if (isVisible())
        repaint();
}

int TProgressPanel::UpdateInterval() const
{
    return fTimer->interval();
}

void TProgressPanel::changeEvent(QEvent* iEvent)
{
    QWidget::changeEvent(iEvent);
    if (iEvent->type() == QEvent::PaletteChange)
        LoadSkin();
}

void TProgressPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    if (fPlayer) {
        DrawProgressBar(fPlayer->GetItem(), fInstance, fPlayer->GetSource(), true, fOptions,
            fSkinManager.get(), fSkin, r, painter);
        return;
    }
    const auto color = [&](TProgressBarColor iColor) {
        const TColorConfig& c = fSkin.Colors[std::size_t(iColor)];
        // Without a skin manager the idle fill and the border both use colour value 0.
        return ToQColor(fSkinManager ? fSkinManager->GetEffectiveColor(c) : TColor(0));
    };
    painter.fillRect(r, color(pbcIdle));
    painter.setPen(color(pbcBorder));
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size. For a strip of
    // 200 by 32 the adjusted 199 by 31 puts the right and bottom lines on the last visible pixels.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
}
