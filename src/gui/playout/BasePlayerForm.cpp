/*
 * Draws one player's panel and turns the operator's input on it into calls on a presenter, which
 * holds the displayed state. Changes come back two ways: the presenter's change handler leads
 * through PresenterChanged to UpdateControls, which refreshes fonts, controls and geometry, while
 * a timer polls the presenter for what moves with time. LayoutControls computes the rectangles
 * that paintEvent fills and the mouse handlers test, so it has to run after fonts and visibility
 * are set. An XML layout, when one loads, replaces the built-in arrangement throughout. The panel
 * also takes playlist items dropped on it, starts drags of its own item and shows a cue editor
 * while PFL is on.
 */
#include "gui/playout/BasePlayerForm.h"

#include "gui/playout/BasePlayerPresenter.h"
#include "gui/playout/PlayerDragPanel.h"
#include "gui/playout/PlayerXMLLayout.h"

#include "gui/framework/CueEditorIntf.h"
#include "gui/framework/ListDragMimeData.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistDropTarget.h"
#include "gui/framework/QtColor.h"
#include "gui/framework/SVGCache.h"
#include "gui/framework/SkinManagerIntf.h"
#include "gui/framework/WaveformStrip.h"
#include "gui/widgets/ALButtonSkin.h"
#include "gui/widgets/ALGraphicButton.h"
#include "gui/widgets/Peakmeter.h"
#include "gui/widgets/ProgressBar.h"

#include "playout/PlayerControlIntf.h"

#include "app/SystemLogIntf.h"

#include "playout/SourceControlIntf.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"
#include "core/UpdateScope.h"

#include "core/TextRoutines.h"
#include "core/Translate.h"
#include "audio/intf/AudioSourceIntf.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The strip LayoutControls reserves for the peak meter. The meter itself is 6 pixels narrower,
// which leaves 3 free on each side.
constexpr int kPeakmeterWidth = 26;
constexpr int kVolumeMaximum = 100;

// One decimal, so a gain of -6.04 reads "-6.0 dB".
QString VolumeHint(float iGain)
{
    return QString::number(iGain, 'f', 1) + QStringLiteral(" dB");
}

// The slider counts downwards from full volume: 0 is the top of the meter scale and 100 its
// bottom. A meter position of 0.75 gives 100 - 75 = 25, and the slider's handler turns 25 back
// into 1.0 - 25 / 100 = 0.75. The two conversions must stay mirror images, or the handle would
// jump at the next refresh.
int VolumeToPosition(float iGain)
{
    return kVolumeMaximum
        - static_cast<int>(std::lround(DBToMeterPosition(0, iGain) * kVolumeMaximum));
}

} // namespace

// Builds the controls first, then connects the presenter, and loads the skin last, because
// DoLoadSkin works on the button skins and may hand the finished controls to an XML layout. The
// handlers capture this, which is why the destructor detaches those held by the presenter.
TBasePlayerForm::TBasePlayerForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    std::unique_ptr<TBasePlayerPresenter> iPresenter)
    : TBaseInstanceForm(iOwner, iInstance)
    , fPresenter(std::move(iPresenter))
{
    // Embedded in its owner rather than a window of its own.
    setWindowFlags(Qt::Widget);
    // Tells Qt not to clear the background before painting, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Neither the panel nor its slider and buttons take the keyboard focus, so a click on them
    // leaves it where it was.
    setFocusPolicy(Qt::NoFocus);
    const Ref<IPlayerControl>& player = fPresenter->PlayerControl();

    fWaveform = CreateWaveformStrip(this, iInstance);
    fWaveform->SetOptionKeys(fPresenter->WaveformOptions());
    fWaveform->SetPositionSource([this] { return fPresenter->PlayPosition(); },
        [this](double iSeconds) { fPresenter->SeekPlayPosition(iSeconds); });
    fPeakmeter = new TPeakmeter(this, iInstance);
    fPeakmeter->SetOrientation(poVertical);
    fPeakmeter->SetOptions(fPresenter->PeakmeterOptions());
    fPeakmeter->SetLevelInfo(player->GetLevelInfo());
    fVolume = new QSlider(Qt::Vertical, this);
    fVolume->setRange(0, kVolumeMaximum);
    // A vertical slider normally has its minimum at the bottom. Inverted, value 0 (the loudest) is
    // at the top, and the inverted controls make the keys and the wheel follow that direction.
    fVolume->setInvertedAppearance(true);
    fVolume->setInvertedControls(true);
    fVolume->setTickInterval(6);
    fVolume->setTickPosition(QSlider::TicksLeft);
    fVolume->setFocusPolicy(Qt::NoFocus);
    connect(fVolume, &QSlider::valueChanged, this, [this](int iValue) {
        if (fVolume->signalsBlocked())
            return;
        const auto gain = static_cast<float>(
            MeterPositionToDB(0, 1.0 - static_cast<double>(iValue) / kVolumeMaximum));
        fPresenter->SetVolume(gain);
        fVolume->setToolTip(VolumeHint(gain));
        QToolTip::showText(QCursor::pos(), fVolume->toolTip(), fVolume);
    });

    // Only the buttons the presenter uses are made. The entries of the others in fButtons and
    // fButtonSkins stay null, and each loop over these arrays has to test for that.
    for (int b = 0; b < kPlayerButtonCount; ++b) {
        const auto button = static_cast<TPlayerButton>(b);
        if (!fPresenter->UsedButtons().Contains(button))
            continue;
        auto* widget = new TALGraphicButton(this);
        const QString key = TEnum<TPlayerButton>::ToKey(button);
        widget->setToolTip(key);
        widget->setFocusPolicy(Qt::NoFocus);
        widget->setIcon(TSVGCache::Program().GetIcon(QStringLiteral("player\\") + key.toLower()));
        widget->SetLayout(blGlyphTop);
        fButtonSkins[b] = std::make_unique<TALButtonSkin>(SkinManager());
        // The active state is asked for at each paint and not stored in the button, so a repaint
        // is enough to show a change.
        widget->SetOnPaint([this, b](TALGraphicButton* iSender) {
            fButtonSkins[b]->HandleGraphicButton(
                iSender, fPresenter->ActiveButtons().Contains(static_cast<TPlayerButton>(b)));
        });
        // The command runs on the press.
        connect(widget, &QAbstractButton::pressed, this,
            [this, button] { fPresenter->ButtonAction(button); });
        fButtons[b] = widget;
    }

    fDragPanel = new TPlayerDragPanel(this, iInstance, player);
    setAcceptDrops(true);
    fDropTarget = new TPlaylistDropTarget(iInstance, this);
    // Exactly one item is taken. The local flag starts as true, so the player accepts unless
    // CanOpen clears it.
    fDropTarget->SetOnCanDrop([this](auto*, const Ref<IPlaylist>& iItems, bool& ioAccept) {
        ioAccept = false;
        if (iItems->GetCount() != 1)
            return;
        bool accept = true;
        fPresenter->PlayerControl()->CanOpen(iItems->GetItem(0), accept);
        ioAccept = accept;
    });
    // Relies on the check above for an item at index 0. A failure to open is shown to the operator
    // and does not leave the handler as an exception.
    fDropTarget->SetOnDrop([this](auto*, const Ref<IPlaylist>& iItems) {
        try {
            fPresenter->PlayerControl()->Open(iItems->GetItem(0), iItems->GetMetadata(0), nullptr);
        } catch (const std::exception& e) {
            ShowInformation(_("Error loading player: %1").arg(QString::fromUtf8(e.what())));
        }
    });

    fTimer = new QTimer(this);
    // Ten polls a second for the time display and the progress bar.
    fTimer->setInterval(100);
    connect(fTimer, &QTimer::timeout, this, [this] { TimerTick(); });
    fTimer->start();
    fPresenter->SetOnChanged(
        [this](TBasePlayerPresenter::TChange iChange) { PresenterChanged(iChange); });
    fPresenter->SetOnPFL([this](bool iOn) { PFLChanged(iOn); });
    DoLoadSkin();
}

// The presenter is a member and outlives this body, so its handlers are cleared first: nothing it
// still does can then reach a form being destroyed. The event filter goes before the editor is
// deleted, so that its end is not taken for the operator closing it.
TBasePlayerForm::~TBasePlayerForm()
{
    fPresenter->SetOnChanged(nullptr);
    fPresenter->SetOnPFL(nullptr);
    if (fCueEditor) {
        fCueEditor->Form()->removeEventFilter(this);
        delete fCueEditor->Form();
    }
}

namespace {

const QString kPreferences = QStringLiteral("preferences");
const QString kCueEditor = QStringLiteral("CueEditor");
const QString kHeight = QStringLiteral("Height");

} // namespace

// Keeps the cue editor in step with PFL: made when PFL comes on, if the options ask for it, and
// freed when PFL goes off. A second "on" while the editor exists changes nothing, nor does an
// "off" without one.
void TBasePlayerForm::PFLChanged(bool iOn)
{
    const Ref<IConfiguration> config = InstanceConfig(Instance());
    if (!iOn) {
        if (!fCueEditor)
            return;
        TBaseInstanceForm* form = fCueEditor->Form();
        // Cleared before the form is touched, so that eventFilter no longer recognises the form
        // and does not send another PFL off command.
        fCueEditor = nullptr;
        form->removeEventFilter(this);
        // Only the height is kept between uses; the width is the one the editor comes with.
        if (config)
            config->WriteInteger(kPreferences, kCueEditor, kHeight, form->height());
        // Deferred, because this can run while the form is still handling the close event that
        // eventFilter answered with PFL off.
        form->deleteLater();
        return;
    }
    if (!fPresenter->Options().Contains(poCueEditor) || fCueEditor)
        return;
    const Ref<IPlayerControl>& player = fPresenter->PlayerControl();
    Ref<IPlaylistItem> item;
    Ref<ISourceControl> control;
    {
        // The PFL state, the item and its source are read within one scope so that they belong
        // together. The scope ends before the editor is created.
        TReadScope read(player.get());
        if (player->GetPFL()) {
            item = player->GetItem();
            if (item && item->IsCueable())
                control = player->GetPFLSourceControl();
        }
    }
    // No editor if PFL is already off again, the player is empty, the item cannot be cued or there
    // is no PFL source. For an item that cannot be cued, control simply stays null.
    if (!item || !control)
        return;
    fCueEditor = CreateCueEditor(this, Instance());
    if (!fCueEditor)
        return;
    TBaseInstanceForm* form = fCueEditor->Form();
    fCueEditor->SetBaseCaption(QStringLiteral("PFL ") + _("Cue Editor"));
    fCueEditor->SetItem(item);
    fCueEditor->SetExportButtons(fPresenter->Options().Contains(poPFLSaveButtons));
    fCueEditor->SetSourceControl(control);
    // Makes the form a separate tool window. Changing the window flags hides a widget in Qt, so
    // this has to come before show().
    form->setWindowFlags(Qt::Tool);
    if (config)
        form->resize(
            form->width(), config->ReadInteger(kPreferences, kCueEditor, kHeight, form->height()));
    form->installEventFilter(this);
    form->show();
}

// The close is only observed: the event goes on to the form as usual. The editor is not freed here
// but through the PFL change, so that both ways of ending PFL share one path.
bool TBasePlayerForm::eventFilter(QObject* iWatched, QEvent* iEvent)
{
    // The operator closed the cue editor: PFL off, which frees it.
    if (fCueEditor && iWatched == fCueEditor->Form() && iEvent->type() == QEvent::Close)
        fPresenter->PlayerControl()->ExecutePlayerCommand(pcPFLOff);
    return TBaseInstanceForm::eventFilter(iWatched, iEvent);
}

// Runs at construction and again for a later skin. The layout file is looked at in the first run
// only, even if that run has no skin values, so a new skin changes fonts and button looks but not
// the arrangement.
void TBasePlayerForm::DoLoadSkin()
{
    fPresenter->LoadSkin();
    const Ref<IConfigValues>& values = fPresenter->SkinValues();
    // A layout the skin names takes effect when the panel is made.
    if (!std::exchange(fLayoutRead, true) && values)
        LoadXMLLayout(values->ReadString(QStringLiteral("XMLLayout"), {}));
    for (int b = 0; b < kPlayerButtonCount; ++b) {
        if (!fButtonSkins[b])
            continue;
        // Back to the defaults first, so that a value the new skin leaves out does not linger from
        // the previous one.
        fButtonSkins[b]->LoadDefaults();
        if (values)
            fButtonSkins[b]->LoadSkinWithPrefixes(values,
                { QStringLiteral("Button"),
                    TEnum<TPlayerButton>::ToKey(static_cast<TPlayerButton>(b))
                        + QStringLiteral("Button") });
    }
    // Last, so that the refresh already sees the new button skins and the layout.
    fPresenter->Update();
}

// Accepts Windows separators and resolves a relative name against the configuration folder:
// "layouts\small.xml" becomes "layouts/small.xml" below that folder. A blank name means the
// built-in arrangement.
void TBasePlayerForm::LoadXMLLayout(const QString& iFile)
{
    if (iFile.trimmed().isEmpty())
        return;
    QString file = QString(iFile).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isRelativePath(file))
        file = QDir(Instance()->GetConfigFolder()).filePath(file);
    // The names under which a layout file can place the controls. Buttons that were not made are
    // left out.
    QHash<QString, QWidget*> controls { { QStringLiteral("Waveform"), fWaveform->Widget() },
        { QStringLiteral("VolumeSlider"), fVolume }, { QStringLiteral("Peakmeter"), fPeakmeter } };
    for (int b = 0; b < kPlayerButtonCount; ++b)
        if (fButtons[b])
            controls.insert(TEnum<TPlayerButton>::ToKey(static_cast<TPlayerButton>(b))
                    + QStringLiteral("Button"),
                fButtons[b]);
    try {
        fXMLLayout = std::make_unique<TPlayerXMLLayout>(this, file, controls);
    } catch (const Exception& e) {
        // Without the object, every test of fXMLLayout falls back to the built-in arrangement, so
        // a faulty layout file costs a warning in the log and not the panel.
        fXMLLayout.reset();
        if (const Ref<ISystemLog> log = Instance()->GetSystemLog())
            log->Log(lcWarning,
                _("Error loading XML layout for %1: %2")
                    .arg(fPresenter->ConfigSection(), e.Message()),
                {}, false);
    }
}

// The owner is told of a new appearance only after UpdateControls, because OptimalHeight measures
// the title and artist with the fonts set there.
void TBasePlayerForm::PresenterChanged(int iChange)
{
    UpdateControls();
    if (iChange == TBasePlayerPresenter::chAppearance && fOnAppearanceChanged)
        fOnAppearanceChanged(this);
}

// Brings fonts, buttons, volume, meter and waveform in line with the presenter. Visibility is set
// before LayoutControls is called, since the layout gives room only to a slider and a meter that
// are visible.
void TBasePlayerForm::UpdateControls()
{
    const TBasePlayerPresenter& p = *fPresenter;
    const TPlayerState state = p.DisplayState();
    const TPlayerState status = p.StatusFontState();
    for (int c = 0; c < kPlayerFontCategoryCount; ++c) {
        // The name, time and state of the status line follow a state of their own for their fonts;
        // the other categories follow the displayed state.
        const bool onStatus = c == pfcName || c == pfcTime || c == pfcState;
        // Starts from the widget's font each time, so that nothing carries over from the font of
        // the previous state.
        fFonts[c] = font();
        SkinManager()->AssignFont(fFonts[c], fFontColors[c],
            p.Font(static_cast<TPlayerFontCategory>(c), onStatus ? status : state));
    }
    for (int b = 0; b < kPlayerButtonCount; ++b)
        if (fButtons[b]) {
            fButtons[b]->setEnabled(p.EnabledButtons().Contains(static_cast<TPlayerButton>(b)));
            const bool transparent = p.Options().Contains(poTransparentButtons);
            fButtons[b]->setAttribute(Qt::WA_NoSystemBackground, transparent);
            fButtons[b]->update();
        }
    {
        // Without the blocker, setValue would come back through the slider's handler as an
        // operator's change and overwrite the exact gain with one rounded to the slider's 100
        // steps.
        const QSignalBlocker block(fVolume);
        fVolume->setValue(VolumeToPosition(p.Volume()));
        fVolume->setToolTip(VolumeHint(p.Volume()));
    }
    // With an XML layout only what it placed is shown.
    const auto shown = [this](const QWidget* iControl, bool iOn) {
        return iOn && (!fXMLLayout || fXMLLayout->Placed(iControl));
    };
    fVolume->setVisible(shown(fVolume, p.Options().Contains(poVolumeSlider)));
    fPeakmeter->SetOptions(p.PeakmeterOptions());
    fPeakmeter->setVisible(shown(fPeakmeter, p.PeakmeterOptions().Contains(pmoVisible)));
    fPeakmeter->SetMuted(p.PeakmeterMuted());
    fWaveform->SetOptionKeys(p.WaveformOptions());
    fWaveform->Widget()->setVisible(shown(fWaveform->Widget(), p.WaveformVisible()));
    // A player that is loading, or one with a hidden waveform, gets an empty strip.
    const Ref<IPlaylistItem> waveformItem
        = p.WaveformVisible() && p.State() != psLoading ? p.Item() : Ref<IPlaylistItem>();
    // Set only when it differs, as this method runs for every change the presenter reports.
    if (fWaveform->Item() != waveformItem)
        fWaveform->SetItem(waveformItem);
    LayoutControls();
    update();
}

// The height the built-in arrangement needs, summed from top to bottom. With a title of 16, an
// artist of 14, buttons of 24, no progress bar or waveform, a status line of 13 and no adjustment:
// 2 + 18 + 16 + 25 + 1 + 13 = 75. What is added here has to match the steps in LayoutControls.
int TBasePlayerForm::OptimalHeight() const
{
    if (fXMLLayout)
        return fXMLLayout->Height(height());
    const TBasePlayerPresenter& p = *fPresenter;
    const TPlayerPanelSizes& sizes = p.Sizes();
    int height = 2;
    height += QFontMetrics(fFonts[pfcTitle]).height() + 2;
    height += QFontMetrics(fFonts[pfcArtist]).height() + 2;
    if (p.ProgressBarOptions().Contains(pboEnabled))
        height += sizes.ProgressBarHeight + sizes.ProgressBarMargin + 1;
    if (p.WaveformVisible())
        height += sizes.WaveformHeight + sizes.WaveformMargin + 1;
    if (p.UsedButtons() != TPlayerButtons {})
        height += sizes.ButtonSize + 1;
    height += 1;
    int status = 0;
    // Takes the tallest status font over all player states, not just the current one, so that this
    // part of the height stays the same when the state changes.
    for (const TPlayerFontCategory c : { pfcName, pfcState, pfcTime })
        for (int s = 0; s < kPlayerStateCount; ++s)
            status = std::max(
                status, QFontMetrics(p.Font(c, static_cast<TPlayerState>(s)).ToFont()).height());
    return height + status + sizes.StatusHeightAdjustment;
}

void TBasePlayerForm::resizeEvent(QResizeEvent* iEvent)
{
    TBaseInstanceForm::resizeEvent(iEvent);
    LayoutControls();
}

// Cuts the panel up from the outside in: slider and meter from the right, the two text lines from
// the top, then buttons, progress bar and waveform from the bottom. The status line gets what is
// left. QRect's right() and bottom() are the last pixels inside, hence the + 1 and - 1
// corrections.
void TBasePlayerForm::LayoutControls()
{
    if (fXMLLayout) {
        // The layout's own docking placed everything; the painted parts follow its regions.
        fTitleRect = fXMLLayout->Region(QStringLiteral("Title"));
        fArtistRect = fXMLLayout->Region(QStringLiteral("Artist"));
        fStatusRect = fXMLLayout->Region(QStringLiteral("Status"));
        fProgressRect = fXMLLayout->Region(QStringLiteral("ProgressBar"));
        fButtonBarRect = QRect();
        return;
    }
    const TBasePlayerPresenter& p = *fPresenter;
    const TPlayerPanelSizes& sizes = p.Sizes();
    QRect inner = rect().adjusted(1, 1, -1, -1);
    // isVisibleTo rather than isVisible, so that the result is also right while the panel itself
    // is not on the screen yet.
    if (fVolume->isVisibleTo(this)) {
        fVolume->setGeometry(inner.right() - sizes.VolumeSliderWidth + 1, inner.top(),
            sizes.VolumeSliderWidth, inner.height());
        inner.setRight(inner.right() - sizes.VolumeSliderWidth);
    }
    if (fPeakmeter->isVisibleTo(this)) {
        // With inner.right() at 197 the meter covers 175 to 194 and the rest of the panel ends at
        // 171, so 3 pixels stay free on both sides.
        fPeakmeter->setGeometry(inner.right() - kPeakmeterWidth + 4, inner.top() + 3,
            kPeakmeterWidth - 6, inner.height() - 6);
        inner.setRight(inner.right() - kPeakmeterWidth);
    }
    const int titleHeight = QFontMetrics(fFonts[pfcTitle]).height();
    const int artistHeight = QFontMetrics(fFonts[pfcArtist]).height();
    QRect first(inner.left() + 2, inner.top() + 1, inner.width() - 4, 0);
    const bool swap = p.Options().Contains(poSwapArtistTitle);
    first.setHeight(swap ? artistHeight : titleHeight);
    // Two pixels between the lines: a first line from 2 to 17 puts the second at 20. When swapped,
    // the artist comes first, and each line keeps the height of its own font.
    QRect second(
        first.left(), first.bottom() + 3, first.width(), swap ? titleHeight : artistHeight);
    fTitleRect = swap ? second : first;
    fArtistRect = swap ? first : second;
    int bottom = inner.bottom();
    const bool buttons = p.UsedButtons() != TPlayerButtons {};
    fButtonBarRect = QRect();
    if (buttons) {
        fButtonBarRect = QRect(
            inner.left() + 1, bottom - sizes.ButtonSize + 1, inner.width() - 2, sizes.ButtonSize);
        bottom = fButtonBarRect.top() - 1;
        // A narrow panel shrinks its buttons so that the left and right groups never overlap.
        int count = 0;
        for (const auto& button : fButtons)
            if (button)
                ++count;
        // Eight buttons of 24 in a bar 150 wide become 150 / 8 = 18 each, 144 together, with icons
        // of 14. The count test avoids a division by zero.
        const int size = count > 0 ? std::min(sizes.ButtonSize, fButtonBarRect.width() / count)
                                   : sizes.ButtonSize;
        const int icon = static_cast<int>(std::nearbyint(0.8 * size));
        int left = fButtonBarRect.left();
        for (const TPlayerButton b : { btnPFL, btnLoop })
            if (fButtons[b]) {
                fButtons[b]->setGeometry(left, fButtonBarRect.top(), size, size);
                fButtons[b]->setIconSize(QSize(icon, icon));
                left += size;
            }
        // Filled from the right edge inwards, so btnStart is the outermost. A button that was not
        // made leaves no gap.
        int right = fButtonBarRect.right() + 1;
        for (const TPlayerButton b :
            { btnStart, btnPause, btnFadeOut, btnStop, btnReset, btnClose })
            if (fButtons[b]) {
                right -= size;
                fButtons[b]->setGeometry(right, fButtonBarRect.top(), size, size);
                fButtons[b]->setIconSize(QSize(icon, icon));
            }
    }
    fProgressRect = QRect();
    if (p.ProgressBarOptions().Contains(pboEnabled)) {
        fProgressRect = QRect(inner.left() + 1, bottom - sizes.ProgressBarHeight + 1,
            inner.width() - 2, sizes.ProgressBarHeight);
        bottom = fProgressRect.top() - sizes.ProgressBarMargin;
    }
    if (p.WaveformVisible()) {
        const QRect waveform(inner.left() + 1, bottom - sizes.WaveformHeight + 1, inner.width() - 2,
            sizes.WaveformHeight);
        fWaveform->Widget()->setGeometry(waveform);
        bottom = waveform.top() - sizes.WaveformMargin;
    }
    // In a panel too low for all its parts the remaining height would be negative; it is held at
    // 0.
    fStatusRect = QRect(inner.left() + 1, second.bottom() + 1, inner.width() - 2,
        std::max(bottom - second.bottom() - 1, 0));
}

// Fills the whole panel with the border colour and then all but the outermost pixel with the panel
// colour, which leaves a frame one pixel wide. Title and artist are cut with an ellipsis when they
// are too long.
void TBasePlayerForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const TBasePlayerPresenter& p = *fPresenter;
    // Fetches the regions again, so that the painted parts match where the layout has them now.
    if (fXMLLayout)
        LayoutControls();
    painter.fillRect(rect(), ToQColor(p.BorderColor()));
    painter.fillRect(rect().adjusted(1, 1, -1, -1), ToQColor(p.Color()));
    painter.setFont(fFonts[pfcTitle]);
    painter.setPen(fFontColors[pfcTitle]);
    const QFontMetrics title(fFonts[pfcTitle]);
    painter.drawText(fTitleRect, Qt::AlignLeft | Qt::AlignVCenter,
        title.elidedText(p.Title(), Qt::ElideRight, fTitleRect.width()));
    painter.setFont(fFonts[pfcArtist]);
    painter.setPen(fFontColors[pfcArtist]);
    const QFontMetrics artist(fFonts[pfcArtist]);
    painter.drawText(fArtistRect, Qt::AlignLeft | Qt::AlignVCenter,
        artist.elidedText(p.Artist(), Qt::ElideRight, fArtistRect.width()));
    PaintStatus(painter);
    if (!fProgressRect.isEmpty())
        DrawProgressBar(p.Item(), Instance(), p.DisplaySource(), false, p.ProgressBarOptions(),
            SkinManager().get(), p.ProgressBarSkin(), fProgressRect, painter);
}

// Paints the name, state and time each in its own region and skips a part without a region or
// text. The time's whole region takes clicks, not just its digits.
void TBasePlayerForm::PaintRegions(QPainter& iPainter)
{
    const TBasePlayerPresenter& p = *fPresenter;
    const std::pair<TPlayerFontCategory, QString> parts[]
        = { { pfcName, p.Name() }, { pfcState, p.StateText() }, { pfcTime, p.TimeText() } };
    // In the same order as parts; the loop pairs the two by index.
    const char* const names[] = { "Name", "State", "Time" };
    fTimeRect = QRect();
    for (int i = 0; i < 3; ++i) {
        const QRect region = fXMLLayout->Region(QLatin1String(names[i]));
        const auto& [category, text] = parts[i];
        if (region.isEmpty() || text.isEmpty())
            continue;
        iPainter.setFont(fFonts[category]);
        iPainter.setPen(fFontColors[category]);
        const Qt::Alignment align
            = (category == pfcTime ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        iPainter.drawText(region, align, text);
        if (category == pfcTime)
            fTimeRect = region;
    }
}

// Paints name and state from the left and the time at the right, all on one baseline, and records
// where the time went, because the mouse handlers test fTimeRect.
void TBasePlayerForm::PaintStatus(QPainter& iPainter)
{
    const TBasePlayerPresenter& p = *fPresenter;
    // A layout that places the name, state or time paints each in its own region; one
    // that places only the status line paints the line there.
    if (fXMLLayout) {
        bool own = false;
        for (const char* name : { "Name", "State", "Time" })
            own = own || !fXMLLayout->Region(QLatin1String(name)).isEmpty();
        if (own) {
            PaintRegions(iPainter);
            return;
        }
        if (fStatusRect.isEmpty())
            return;
    }
    const int baseline = fStatusRect.bottom() - 4;
    int x = fStatusRect.left() + 2;
    // A font of less than one point hides its part; a hidden name takes no room either, and the
    // state moves to the left.
    if (!p.Name().isEmpty() && fFonts[pfcName].pointSizeF() >= 1) {
        iPainter.setFont(fFonts[pfcName]);
        iPainter.setPen(fFontColors[pfcName]);
        iPainter.drawText(QPoint(x, baseline), p.Name());
        x += QFontMetrics(fFonts[pfcName]).horizontalAdvance(p.Name()) + 16;
    }
    if (!p.StateText().isEmpty() && fFonts[pfcState].pointSizeF() >= 1) {
        iPainter.setFont(fFonts[pfcState]);
        iPainter.setPen(fFontColors[pfcState]);
        iPainter.drawText(QPoint(x, baseline), p.StateText());
    }
    // Emptied first, so that a time that is no longer shown takes no clicks.
    fTimeRect = QRect();
    if (!p.TimeText().isEmpty() && fFonts[pfcTime].pointSizeF() >= 1) {
        const QFontMetrics metrics(fFonts[pfcTime]);
        const int width = metrics.horizontalAdvance(p.TimeText());
        // With the line's right edge at 195 and a text 60 wide, the time starts at 131.
        const int left = fStatusRect.right() - 4 - width;
        iPainter.setFont(fFonts[pfcTime]);
        iPainter.setPen(fFontColors[pfcTime]);
        iPainter.drawText(QPoint(left, baseline), p.TimeText());
        fTimeRect = QRect(left, baseline - metrics.ascent(), width, metrics.height());
    }
}

// Repaints the whole panel only when the presenter reports a change. Otherwise only the progress
// bar is repainted, and only while playing or in PFL, which keeps the ten ticks a second cheap.
void TBasePlayerForm::TimerTick()
{
    const bool changed = fPresenter->Tick();
    const TPlayerState state = fPresenter->State();
    if (changed)
        update();
    else if (IsPlayingState(state) || fPresenter->PFL()) {
        update(fProgressRect);
    }
}

// A left press has one meaning, tried in this order: a click on the time, an action of the
// presenter, the start of a drag. The first that applies ends the handling, so a press on the time
// never arms a drag.
void TBasePlayerForm::mousePressEvent(QMouseEvent* iEvent)
{
    fTimeClicked = false;
    fDragArmed = false;
    if (iEvent->button() != Qt::LeftButton) {
        TBaseInstanceForm::mousePressEvent(iEvent);
        return;
    }
    const bool shift = iEvent->modifiers().testFlag(Qt::ShiftModifier);
    const QPoint position = iEvent->position().toPoint();
    if (fTimeRect.contains(position) && fPresenter->TakesTimeClick(shift)) {
        // Only noted here; the click takes effect on release.
        fTimeClicked = true;
        return;
    }
    if (fPresenter->PanelPress(shift))
        return;
    if (fPresenter->Options().Contains(poDragging) && fPresenter->Item()) {
        fDragArmed = true;
        fPressPosition = position;
    }
}

// The drag starts once the pointer has moved the platform's drag distance from the press, so a
// slightly shaky click is not a drag.
void TBasePlayerForm::mouseMoveEvent(QMouseEvent* iEvent)
{
    if (!fDragArmed || !(iEvent->buttons() & Qt::LeftButton))
        return;
    if ((iEvent->position().toPoint() - fPressPosition).manhattanLength()
        < QApplication::startDragDistance())
        return;
    // Disarmed before the drag begins, so that further moves cannot start a second one.
    fDragArmed = false;
    StartDrag();
}

void TBasePlayerForm::StartDrag()
{
    ExecPlaylistDrag(this, fDragPanel, Instance());
}

// Completes a time click wherever the pointer is by now; only the press had to be on the time.
void TBasePlayerForm::mouseReleaseEvent(QMouseEvent* iEvent)
{
    fDragArmed = false;
    if (iEvent->button() == Qt::LeftButton && fTimeClicked) {
        fTimeClicked = false;
        fPresenter->TimeClick();
        update(fStatusRect);
    }
}

// Qt sends press, release, double click, release, so the first click has already run TimeClick
// when this is called. Clearing fTimeClicked keeps the last release from running it again.
// Elsewhere the event counts as a second press, so fast clicking loses none.
void TBasePlayerForm::mouseDoubleClickEvent(QMouseEvent* iEvent)
{
    const bool shift = iEvent->modifiers().testFlag(Qt::ShiftModifier);
    if (iEvent->button() == Qt::LeftButton && fTimeRect.contains(iEvent->position().toPoint())
        && fPresenter->TakesTimeClick(shift)) {
        fTimeClicked = false;
        fPresenter->TimeDoubleClick();
        update(fStatusRect);
        return;
    }
    mousePressEvent(iEvent);
}

// The playlist carried by a drag, or null when there is none, it is empty or it comes from this
// panel. Callers can therefore read item 0 without a check. oSource may be null; it receives null
// for data that is not a list drag.
Ref<IPlaylist> TBasePlayerForm::DraggedItems(const QMimeData* iData, QObject** oSource) const
{
    const auto* mime = qobject_cast<const TListDragMimeData*>(iData);
    if (oSource)
        *oSource = mime ? mime->Source() : nullptr;
    // Not from this panel itself.
    const Ref<IPlaylist> items = DraggedListPlaylist(iData, fDragPanel);
    return items && items->GetCount() > 0 ? items : nullptr;
}

// Asks the player about the first item only; iItems must not be empty, which DraggedItems sees to.
bool TBasePlayerForm::CanDropItems(const Ref<IPlaylist>& iItems, QObject*)
{
    bool accept = true;
    fPresenter->PlayerControl()->CanOpen(iItems->GetItem(0), accept);
    return accept;
}

void TBasePlayerForm::OpenDroppedItems(const Ref<IPlaylist>&, bool) { }

// Qt delivers the moves of a drag only after its enter event was accepted, so both give the same
// answer.
void TBasePlayerForm::dragEnterEvent(QDragEnterEvent* iEvent)
{
    dragMoveEvent(iEvent);
}

void TBasePlayerForm::dragMoveEvent(QDragMoveEvent* iEvent)
{
    QObject* source = nullptr;
    const Ref<IPlaylist> items = DraggedItems(iEvent->mimeData(), &source);
    if (items && CanDropItems(items, source)) {
        // Always a copy, so that the source does not remove the items from its own list.
        iEvent->setDropAction(Qt::CopyAction);
        iEvent->accept();
    } else {
        iEvent->ignore();
    }
}

// Reads the items afresh from the event instead of keeping them from the moves before. Exceptions
// end here, as Qt does not support throwing through its event handling.
void TBasePlayerForm::dropEvent(QDropEvent* iEvent)
{
    const Ref<IPlaylist> items = DraggedItems(iEvent->mimeData(), nullptr);
    if (!items)
        return;
    iEvent->setDropAction(Qt::CopyAction);
    iEvent->accept();
    try {
        OpenDroppedItems(items, iEvent->modifiers().testFlag(Qt::ShiftModifier));
    } catch (const std::exception& e) {
        ShowInformation(_("Error loading player: %1").arg(QString::fromUtf8(e.what())));
    }
}
