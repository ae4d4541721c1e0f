/*
 * Supplies the time window with the instance clock's current time, a default format and a
 * double-click action. The class record is built on first use and also serves as the default when
 * a derived class passes none.
 */
#include "gui/toolwindows/TimeToolWindowForm.h"

#include "gui/framework/AdjustTimeForm.h"

#include "gui/toolwindows/TextPanel.h"

#include "core/Translate.h"

const TToolWindowFormClass& TTimeToolWindowForm::Class()
{
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("Time");
        c.Description = QStringLiteral("Date or time");
        c.TypeDescription = QStringLiteral("Screen object");
        c.Parent = &TBaseTimeToolWindowForm::Class();
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TTimeToolWindowForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

TTimeToolWindowForm::TTimeToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TBaseTimeToolWindowForm(iOwner, iInstance, iClass ? iClass : &Class())
{
    SetTimeFormat(QStringLiteral("tt"));
    // OnAdjustTime is looked up at each double click, so it may be set or cleared after
    // construction.
    TextPanel()->OnDoubleClick = [this] {
        if (OnAdjustTime)
            OnAdjustTime();
        else
            TAdjustTimeForm::Run(this, Instance());
    };
    // Virtual calls reach this class's GetTimeValue only from this constructor on, not from the
    // base constructor.
    timUpdateTimer();
}

QString TTimeToolWindowForm::GetCaption()
{
    return QStringLiteral("%1 (%2)").arg(_(ToolWindowClass().Description), TimeFormat());
}

TDateTime TTimeToolWindowForm::GetTimeValue()
{
    return Clock().Now();
}
