/*
 * Implements the frame window of a screen object and the class records that describe it. Colour
 * and border width shape the frame around the main panel, and capabilities gathered from the class
 * ancestry decide which settings are stored and whether remote commands are handled. The
 * constructor starts observing the remote controller and the destructor stops; in between,
 * messages arrive in HandleMessage, which passes matching commands to DoExecuteCommand.
 */
#include "core/InstanceDataIntf.h"
#include "gui/framework/BaseToolWindowForm.h"

#include "gui/framework/QtColor.h"

#include "app/RemoteControllerIntf.h"

#include "core/BaseMessage.h"
#include "core/ConfigIntf.h"
#include "core/Translate.h"
#include "core/VCLMessageQueue.h"

#include <QApplication>
#include <QEvent>
#include <QVBoxLayout>

template <> const TEnumTypeInfo& EnumTypeInfo<TToolWindowPosition>()
{
    // Identifiers and captions run in parallel in enum order. The dialog lists the captions by
    // value, while GetConfig stores the key, so renaming an identifier can make saved positions
    // unreadable.
    static const TEnumTypeInfo kInfo {
        "TToolWindowPosition",
        "twc",
        { "twcBrowserTop", "twcBrowserBottom", "twcToolsWindowTop", "twcToolsWindowBottom",
            "twcToolsWindowLeft", "twcToolsWindowRight", "twcToolsWindowFill" },
        { "Above Browser", "Below Browser", "Tools window - top", "Tools window - bottom",
            "Tools window - left", "Tools window - right", "Tools window - middle" },
        {},
    };
    return kInfo;
}

TToolWindowCapabilities TToolWindowFormClass::Capabilities() const
{
    TToolWindowCapabilities result;
    // Bits are only ever added on the way up: a class with twcExecuteCommand under a parent with
    // twcAutoHide has both, and a descendant cannot drop an inherited capability.
    for (const TToolWindowFormClass* c = this; c; c = c->ParentClass())
        result = TToolWindowCapabilities::FromBits(result.Bits() | c->OwnCapabilities.Bits());
    return result;
}

bool TToolWindowFormClass::InheritsFrom(const TToolWindowFormClass& iClass) const
{
    // Classes are compared by address, so each must exist as one lasting object; a copy with the
    // same ID would not match. A class counts as inheriting from itself.
    for (const TToolWindowFormClass* c = this; c; c = c->ParentClass())
        if (c == &iClass)
            return true;
    return false;
}

const TToolWindowFormClass& TBaseToolWindowForm::BaseClass()
{
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("TBaseToolWindowForm");
        c.TypeDescription = QStringLiteral("Screen object");
        // The lambda calls BaseClass() only when a window is made, after the static is complete,
        // so the initialisation does not re-enter itself.
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TBaseToolWindowForm(iOwner, iInstance, &BaseClass());
        };
        return c;
    }();
    return sClass;
}

// A null iClass means the base class. fCapabilities is computed once from fToolWindowClass, which
// must therefore stay declared before it in the class.
TBaseToolWindowForm::TBaseToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TBaseInstanceForm(iOwner, iInstance, iClass ? iClass : &BaseClass())
    , fToolWindowClass(iClass ? iClass : &BaseClass())
    , fCapabilities(fToolWindowClass->Capabilities())
{
    setWindowFlag(Qt::FramelessWindowHint);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(8);
    setFont(tahoma);
    setAutoFillBackground(true);
    // The main panel does not exist yet, so this colours only the window; the ApplyColors call
    // below, once the panel is made, does the rest.
    SetColor(0);
    resize(305, 151);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    fMainPanel = new QWidget(this);
    fMainPanel->setObjectName(QStringLiteral("pnlMain"));
    fMainPanel->setAutoFillBackground(true);
    ApplyColors();
    layout->addWidget(fMainPanel);
    if (Ref<IRemoteController> remotes = iInstance->GetRemoteController())
        fRemoteController = Supports<IObservable>(remotes);
    MessageQueue()->BeginObserve(fRemoteController);
}

TBaseToolWindowForm::~TBaseToolWindowForm()
{
    // Uses the reference stored by the constructor, so that this ends the same observation that
    // was begun there.
    MessageQueue()->EndObserve(fRemoteController);
}

void TBaseToolWindowForm::SetColor(TColor iValue)
{
    fColor = iValue;
    ApplyColors();
}

void TBaseToolWindowForm::ApplyColors()
{
    // setPalette sends a PaletteChange event straight back to changeEvent. The flag makes that
    // handler ignore changes made here, which would otherwise call this method again without end.
    fApplyingColors = true;
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(ResolveSystemColor(fColor)));
    setPalette(p);
    // The main panel keeps the window colour of the application's palette: the frame's
    // colour does not reach it.
    if (fMainPanel) {
        QPalette own = fMainPanel->palette();
        own.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
        fMainPanel->setPalette(own);
    }
    fApplyingColors = false;
}

void TBaseToolWindowForm::changeEvent(QEvent* iEvent)
{
    TBaseInstanceForm::changeEvent(iEvent);
    if (iEvent->type() == QEvent::PaletteChange && !fApplyingColors)
        ApplyColors();
}

void TBaseToolWindowForm::DoExecuteCommand(const QString&) { }

void TBaseToolWindowForm::SetBorderWidth(int iPixels)
{
    fBorderWidth = iPixels;
    // The margin is what uncovers the frame: at the initial 305 by 151, a width of 4 leaves the
    // panel 297 by 143. This relies on the layout made in the constructor.
    layout()->setContentsMargins(iPixels, iPixels, iPixels, iPixels);
}

QString TBaseToolWindowForm::GetCaption()
{
    return _(fToolWindowClass->Description);
}

int TBaseToolWindowForm::GetPreferredHeight()
{
    return height();
}

void TBaseToolWindowForm::PlaylistItemsSelected(const Ref<IPlaylist>&, const Ref<IPlaylist>&) { }

Ref<IConfigValues> TBaseToolWindowForm::GetConfig()
{
    Ref<IConfigValues> values = CreateConfigValues();
    values->WriteString(QStringLiteral("Position"), TEnum<TToolWindowPosition>::ToKey(fPosition));
    values->WriteInteger(QStringLiteral("BorderWidth"), fBorderWidth);
    values->WriteString(QStringLiteral("BorderColor"), ColorToHTML(fColor));
    if (HasCapability(twcAutoHide))
        values->WriteOnOff(QStringLiteral("AutoHide"), fAutoHide);
    if (HasCapability(twcExecuteCommand))
        values->WriteString(QStringLiteral("RemoteID"), fRemoteID);
    return values;
}

void TBaseToolWindowForm::SetConfig(const Ref<IConfigValues>& iValues)
{
    if (!iValues)
        return;
    // An unrecognised position falls back to twcBrowserTop, not to the current one. Align is read
    // afterwards so that it wins, and values other than "Top" and "Bottom" leave the position
    // alone.
    fPosition = TEnum<TToolWindowPosition>::FromKey(
        iValues->ReadString(QStringLiteral("Position"), QString()), twcBrowserTop);
    const QString align = iValues->ReadString(QStringLiteral("Align"), QString());
    if (align == QLatin1String("Bottom"))
        fPosition = twcBrowserBottom;
    else if (align == QLatin1String("Top"))
        fPosition = twcBrowserTop;
    // Goes through the setters, not the fields, so that the margins and palettes follow the loaded
    // values.
    SetBorderWidth(iValues->ReadInteger(QStringLiteral("BorderWidth"), fBorderWidth));
    SetColor(StrToColorDef(iValues->ReadString(QStringLiteral("BorderColor"), QString()), fColor));
    if (HasCapability(twcAutoHide))
        fAutoHide = iValues->ReadOnOff(QStringLiteral("AutoHide"), fAutoHide);
    if (HasCapability(twcExecuteCommand))
        fRemoteID = iValues->ReadString(QStringLiteral("RemoteID"), fRemoteID);
}

void TBaseToolWindowForm::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseInstanceForm::HandleMessage(iMessage);
    // The empty-ID test matters: with no ID, the prefix below would be a single blank, and any
    // text starting with one would count as a command.
    if (!HasCapability(twcExecuteCommand) || fRemoteID.isEmpty()
        || iMessage->GetMessageType() != QLatin1String("EXECUTE"))
        return;
    if (iMessage->GetDataCount() < 1)
        return;
    const QString text = iMessage->GetData(0).toString();
    const int n = static_cast<int>(fRemoteID.size());
    // With the ID "PANEL", the first six characters of "panel next" become "PANEL " and match, so
    // "next" is passed on in its original case. "PANELS next" and a bare "PANEL" do not match.
    if (text.left(n + 1).toUpper() != fRemoteID + QLatin1Char(' '))
        return;
    DoExecuteCommand(text.mid(n + 1).trimmed());
}

void TBaseToolWindowForm::RunControlPanel(const TGUID& iDefaultPage)
{
    // Calling an empty std::function would throw, so without a handler the request is dropped.
    if (fOnRunControlPanel)
        fOnRunControlPanel(this, iDefaultPage);
}
