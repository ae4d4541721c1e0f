/*
 * Builds the Options tab for an action and moves its values between the widgets and IAction.
 * DoLoad fills the playlist combo and the option list, then sets each control from the action;
 * DoSave reads the same controls back through the action's setters. Both directions rely on
 * positions: an option's row is its enum value, and a playlist's combo index is its stored number
 * plus one.
 */
#include "core/InstanceDataIntf.h"
#include "gui/framework/BaseActionConfigForm.h"

#include "gui/framework/CheckListPopupMenu.h"

#include "app/actions/ActionsIntf.h"

#include "core/EnumRoutines.h"
#include "core/InstanceTypes.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

namespace {

// Sets an object name as well as the caption, so that findChild can reach the group boxes, which
// the form keeps in no member.
QGroupBox* Group(QWidget* iParent, const char* iName, const char* iCaption)
{
    auto* box = new QGroupBox(QString::fromLatin1(iCaption), iParent);
    box->setObjectName(QString::fromLatin1(iName));
    return box;
}

} // namespace

const TConfigFormClass& TBaseActionConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TBaseActionConfigForm");
        c.Form.Description = c.Form.ID;
        // Two parent links are kept side by side: this one chains the window classes, while
        // c.Parent is the one followed when the supported interfaces are gathered.
        c.Form.Parent = &TBaseConfigForm::Class().Form;
        c.Parent = &TBaseConfigForm::Class();
        // The base form class lists no interface, so this class scores 1 for an action. A
        // descendant class naming one more interface scores 2 for an object that supports both,
        // and so is preferred.
        c.SupportsObject = { IAction::IID };
        // Goes through New rather than a plain constructor call, because New also runs FormCreate,
        // which loads the form.
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext iContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TBaseActionConfigForm>(
                iOwner, iInstance, iObject, iContext);
        };
        return c;
    }();
    return sClass;
}

TBaseActionConfigForm::TBaseActionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IInterface>& iObject, TEditContext iContext, const TConfigFormClass* iClass)
    : TBaseConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    // A caption given this early keeps the base form's fallback captions from applying; DoLoad
    // replaces it once the action is known.
    setWindowTitle(QStringLiteral("Configure Action"));
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);
    tsOptions = new QWidget(pcMain);
    tsOptions->setObjectName(QStringLiteral("tsOptions"));
    pcMain->addTab(tsOptions, QStringLiteral("Options"));
    auto* options = new QVBoxLayout(tsOptions);

    QGroupBox* gbOptions = Group(tsOptions, "gbOptions", "Options");
    clbOptions = new QListWidget(gbOptions);
    clbOptions->setObjectName(QStringLiteral("clbOptions"));
    (new QVBoxLayout(gbOptions))->addWidget(clbOptions);
    options->addWidget(gbOptions);

    QGroupBox* gbInternalClock = Group(tsOptions, "gbInternalClock", "Time Adjustment");
    auto* clock = new QVBoxLayout(gbInternalClock);
    clock->addWidget(
        new QLabel(QStringLiteral("While executing the action, adjust the internal clock by"),
            gbInternalClock));
    auto* clockRow = new QHBoxLayout;
    dtkTimeOffset = new QTimeEdit(gbInternalClock);
    dtkTimeOffset->setObjectName(QStringLiteral("dtkTimeOffset"));
    dtkTimeOffset->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    rbTimeOffsetForward = new QRadioButton(QStringLiteral("forward"), gbInternalClock);
    rbTimeOffsetBackward = new QRadioButton(QStringLiteral("backward"), gbInternalClock);
    // Gives the pair a selection from the start, so a direction is chosen even if no action is
    // loaded.
    rbTimeOffsetForward->setChecked(true);
    clockRow->addWidget(dtkTimeOffset);
    clockRow->addWidget(rbTimeOffsetForward);
    clockRow->addWidget(rbTimeOffsetBackward);
    clockRow->addStretch(1);
    clock->addLayout(clockRow);
    options->addWidget(gbInternalClock);

    QGroupBox* gbPlaylist = Group(tsOptions, "gbPlaylist", "Affected Playlist");
    cbPlaylist = new QComboBox(gbPlaylist);
    cbPlaylist->setObjectName(QStringLiteral("cbPlaylist"));
    (new QVBoxLayout(gbPlaylist))->addWidget(cbPlaylist);
    options->addWidget(gbPlaylist);

    QGroupBox* gbTitle = Group(tsOptions, "gbTitle", "Custom Title");
    edTitle = new QLineEdit(gbTitle);
    edTitle->setObjectName(QStringLiteral("edTitle"));
    (new QVBoxLayout(gbTitle))->addWidget(edTitle);
    options->addWidget(gbTitle);
}

void TBaseActionConfigForm::DoLoad()
{
    TBaseConfigForm::DoLoad();
    Ref<IAction> action = Supports<IAction>(EditedObject());
    // Emptied first, so that a second load does not list the playlists twice. The default entry is
    // added unconditionally, which keeps the combo's count at 1 or more for the clamp at the end.
    cbPlaylist->clear();
    cbPlaylist->addItem(_(QStringLiteral("Default playlist")));
    const std::int32_t playlists = Instance()->GetPlayoutConfig().PlaybackControlCount;
    for (std::int32_t i = 1; i <= playlists; ++i)
        cbPlaylist->addItem(_(QStringLiteral("Playlist %1")).arg(i));
    if (!action)
        return;
    setWindowTitle(_(QStringLiteral("Configure Action - %1")).arg(action->GetCaption()));
    edTitle->setText(action->GetTitle());

    // The rows are made once and later loads only renew their check marks. They must stay in enum
    // order, since row i is cast to option i here and in DoSave. The loop ends at aoIgnoreErrors,
    // so an option declared after it would get no row.
    if (clbOptions->count() == 0)
        for (int i = 0; i <= static_cast<int>(aoIgnoreErrors); ++i) {
            auto* entry = new QListWidgetItem(
                TEnum<TActionOption>::ToCaption(static_cast<TActionOption>(i)), clbOptions);
            entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        }
    const TActionOptions selected = action->GetOptions();
    for (int i = 0; i < clbOptions->count(); ++i)
        clbOptions->item(i)->setCheckState(
            selected.Contains(static_cast<TActionOption>(i)) ? Qt::Checked : Qt::Unchecked);
    // The check keeps a repeated load from attaching a second menu to the list.
    if (!TCheckListPopupMenu::Of(clbOptions))
        TCheckListPopupMenu::Attach(clbOptions);

    const std::int32_t offset = action->GetTimeOffset();
    // The radio buttons share a parent, so Qt unchecks one when the other is checked. Exactly one
    // of these two calls passes true, and zero counts as forward.
    rbTimeOffsetBackward->setChecked(offset < 0);
    rbTimeOffsetForward->setChecked(offset >= 0);
    // The sign is carried by the radio buttons, so the picker gets the magnitude: -90 shows as
    // 00:01:30, backward. The remainder keeps the value inside one day, the picker's range, so
    // 90000 shows as 01:00:00.
    dtkTimeOffset->setTime(QTime::fromMSecsSinceStartOfDay((std::abs(offset) % 86400) * 1000));

    // The stored number -1 selects "Default playlist" and 0 selects "Playlist 1". Numbers outside
    // the list go to its nearest end: with two playlists the last index is 2, so a stored 5 gives
    // 6 and is clamped to "Playlist 2".
    cbPlaylist->setCurrentIndex(std::clamp(action->GetPlaylist() + 1, 0, cbPlaylist->count() - 1));
}

void TBaseActionConfigForm::DoSave()
{
    TBaseConfigForm::DoSave();
    Ref<IAction> action = Supports<IAction>(EditedObject());
    // An object without IAction is left untouched, matching the early return in DoLoad.
    if (!action)
        return;
    action->SetTitle(edTitle->text());
    // Built from empty, so the set written holds just the options ticked in the list.
    TActionOptions options;
    for (int i = 0; i < clbOptions->count(); ++i)
        if (clbOptions->item(i)->checkState() == Qt::Checked)
            options.Include(static_cast<TActionOption>(i));
    action->SetOptions(options);
    // Whole seconds of the time of day, ties to even.
    auto seconds = static_cast<std::int32_t>(
        std::nearbyint(dtkTimeOffset->time().msecsSinceStartOfDay() / 1000.0));
    // Backward negates the seconds: 00:01:30 is stored as -90. A zero offset has no direction and
    // loads as forward again.
    action->SetTimeOffset(rbTimeOffsetBackward->isChecked() ? -seconds : seconds);
    // Undoes the shift made on loading: index 0 is stored as -1 and index 1 as 0.
    action->SetPlaylist(cbPlaylist->currentIndex() - 1);
}
