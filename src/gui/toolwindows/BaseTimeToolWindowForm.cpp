/*
 * Refreshes the text panel ten times a second with a time value. Each tick asks GetTimeText for
 * the text and puts it, or the message of an exception raised on the way, on the panel. SetClock,
 * SetEngine and SetConfig run the same step at once instead of waiting for the tick. Target
 * countdowns also decide whether the window is visible.
 */
#include "gui/toolwindows/BaseTimeToolWindowForm.h"

#include "gui/toolwindows/Countdowns.h"
#include "gui/toolwindows/TextPanel.h"

#include "core/ConfigIntf.h"

#include <QTimer>

const TToolWindowFormClass& TBaseTimeToolWindowForm::Class()
{
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("TBaseTimeToolWindowForm");
        c.TypeDescription = QStringLiteral("Screen object");
        c.Parent = &TBaseTextToolWindowForm::Class();
        return c;
    }();
    return sClass;
}

TBaseTimeToolWindowForm::TBaseTimeToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TBaseTextToolWindowForm(iOwner, iInstance, iClass ? iClass : &Class())
    , fClock(InstanceScreenClock(iInstance))
    , fEngine(InstanceEngineView(iInstance))
{
    timUpdate = new QTimer(this);
    timUpdate->setInterval(100);
    connect(timUpdate, &QTimer::timeout, this, [this] { timUpdateTimer(); });
    timUpdate->start();
}

void TBaseTimeToolWindowForm::SetClock(const TScreenClock& iClock)
{
    fClock = iClock;
    timUpdateTimer();
}

void TBaseTimeToolWindowForm::SetEngine(const TEngineView& iEngine)
{
    fEngine = iEngine;
    timUpdateTimer();
}

void TBaseTimeToolWindowForm::UpdateVisibility(bool iCanHide)
{
    // With Active() and AutoHide() both true, iCanHide true hides the window and false shows it.
    // Without Active() it is hidden in either case.
    const bool shown = Active() && !(iCanHide && AutoHide());
    if (isVisible() != shown)
        setVisible(shown);
}

QString TBaseTimeToolWindowForm::TargetCountdownText(const std::optional<TDateTime>& iTarget)
{
    // Asking for the text also sets the visibility: without an engine or a target the window may
    // hide, and with both it is shown while active.
    if (!fEngine.Present() || !iTarget) {
        UpdateVisibility(true);
        return QStringLiteral("----");
    }
    UpdateVisibility(false);
    // fTime.Offset plays no part here: the remaining time is formatted directly with the two
    // formats.
    return FormatWithText(
        fTime.TextFormat, FormatDateTime(fTime.TimeFormat, RemainingUntil(*iTarget, fClock.Now())));
}

QString TBaseTimeToolWindowForm::GetTimeText()
{
    return fTime.Format(GetTimeValue());
}

void TBaseTimeToolWindowForm::timUpdateTimer()
{
    QString text;
    try {
        text = GetTimeText();
    } catch (const Exception& e) {
        text = e.Message();
    }
    TextPanel()->SetText(text);
}

Ref<IConfigValues> TBaseTimeToolWindowForm::GetConfig()
{
    Ref<IConfigValues> values = TBaseTextToolWindowForm::GetConfig();
    // These keys carry no prefix, unlike those of the face.
    values->WriteString(QStringLiteral("TimeFormat"), fTime.TimeFormat);
    values->WriteString(QStringLiteral("TextFormat"), fTime.TextFormat);
    values->WriteInteger(QStringLiteral("Offset"), fTime.Offset);
    return values;
}

void TBaseTimeToolWindowForm::SetConfig(const Ref<IConfigValues>& iValues)
{
    TBaseTextToolWindowForm::SetConfig(iValues);
    if (!iValues)
        return;
    fTime.TimeFormat = iValues->ReadString(QStringLiteral("TimeFormat"), fTime.TimeFormat);
    fTime.TextFormat = iValues->ReadString(QStringLiteral("TextFormat"), fTime.TextFormat);
    // A missing Offset resets to 0, while a missing format keeps its present value.
    fTime.Offset = iValues->ReadInteger(QStringLiteral("Offset"), 0);
    timUpdateTimer();
}
