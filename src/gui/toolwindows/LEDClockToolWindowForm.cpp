/*
 * Describes the LED clock screen object to the program and carries its two colours between the
 * clock widget and the stored configuration. The class record is built once, on first use, and its
 * creator makes the window. The constructor makes the clock, and GetConfig and SetConfig then use
 * it without a null check. The colours are not kept in the window itself: the clock holds them,
 * and saving reads them back from there.
 */
#include "gui/toolwindows/LEDClockToolWindowForm.h"

#include "gui/widgets/LEDClock.h"

#include "core/ConfigIntf.h"

#include <QVBoxLayout>

const TToolWindowFormClass& TLEDClockToolWindowForm::Class()
{
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("LEDClock");
        c.Description = QStringLiteral("LED Clock");
        c.TypeDescription = QStringLiteral("Screen object");
        c.Parent = &TBaseToolWindowForm::BaseClass();
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TLEDClockToolWindowForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

TLEDClockToolWindowForm::TLEDClockToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TBaseToolWindowForm(iOwner, iInstance, iClass ? iClass : &Class())
{
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    fLEDClock = new TLEDClock(MainPanel(), iInstance, SkinManager());
    fLEDClock->setObjectName(QStringLiteral("LEDClock"));
    layout->addWidget(fLEDClock);
}

Ref<IConfigValues> TLEDClockToolWindowForm::GetConfig()
{
    Ref<IConfigValues> values = TBaseToolWindowForm::GetConfig();
    values->WriteString(QStringLiteral("DotColor"), fLEDClock->DotColor().ToString());
    values->WriteString(QStringLiteral("BackgroundColor"), fLEDClock->BackgroundColor().ToString());
    return values;
}

void TLEDClockToolWindowForm::SetConfig(const Ref<IConfigValues>& iValues)
{
    TBaseToolWindowForm::SetConfig(iValues);
    if (!iValues)
        return;
    // The current colours are the starting values for the two texts. Both are parsed into copies
    // and handed over in a single call, so the clock takes the pair together.
    TColorConfig dot = fLEDClock->DotColor();
    TColorConfig background = fLEDClock->BackgroundColor();
    dot.FromString(iValues->ReadString(QStringLiteral("DotColor"), QString()));
    background.FromString(iValues->ReadString(QStringLiteral("BackgroundColor"), QString()));
    fLEDClock->StoreColors(dot, background);
}
