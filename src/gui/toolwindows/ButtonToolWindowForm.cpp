/*
 * Wraps one push button and its action list in a screen object. The button widget itself stores
 * font, text and colour, so getters, configuration and remote commands all read and write it
 * directly, with no second copy to keep in step. A mouse click and the PRESS command meet in
 * btnButtonClick, which starts the list. GetConfig and SetConfig extend the base window's values
 * with the same set of keys, so a key added to one needs its partner in the other.
 */
#include "gui/toolwindows/ButtonToolWindowForm.h"

#include "gui/toolwindows/ActionListText.h"
#include "gui/toolwindows/BaseTextToolWindowForm.h"
#include "gui/toolwindows/FaceCommand.h"
#include "gui/toolwindows/FontKeys.h"

#include "gui/framework/Translations.h"

#include "app/actions/ActionClasses.h"
#include "app/actions/ActionsIntf.h"

#include "core/ConfigIntf.h"

#include <QPushButton>
#include <QVBoxLayout>

const TToolWindowFormClass& TButtonToolWindowForm::Class()
{
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("Button");
        c.Description = QStringLiteral("Simple Button");
        c.TypeDescription = QStringLiteral("Screen object");
        c.Parent = &TBaseToolWindowForm::BaseClass();
        c.OwnCapabilities = { twcExecuteCommand };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TButtonToolWindowForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

// A derived class passes its own descriptor as iClass; null selects this class's. The action list
// is created before the button is connected, so a click finds it in place.
TButtonToolWindowForm::TButtonToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TBaseToolWindowForm(iOwner, iInstance, iClass ? iClass : &Class())
    , fActions(NewActionList(iInstance))
{
    resize(200, 25);
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    btnButton = new QPushButton(QStringLiteral("Button"), MainPanel());
    btnButton->setObjectName(QStringLiteral("btnButton"));
    MarkAsDataText(btnButton);
    btnButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(btnButton);
    connect(btnButton, &QPushButton::clicked, this, [this] { btnButtonClick(); });
}

TButtonToolWindowForm::~TButtonToolWindowForm() = default;

// The palette is the only place the colour is kept, so this also returns the inherited colour when
// none has been set.
QColor TButtonToolWindowForm::FontColor() const
{
    return btnButton->palette().color(QPalette::ButtonText);
}

void TButtonToolWindowForm::SetFontColor(const QColor& iColor)
{
    QPalette palette = btnButton->palette();
    // Without a colour group this sets the role for active, inactive and disabled alike, so a
    // disabled button shows the same text colour.
    palette.setColor(QPalette::ButtonText, iColor);
    btnButton->setPalette(palette);
}

void TButtonToolWindowForm::btnButtonClick()
{
    fActions->ExecuteAsync(0, 0);
}

QString TButtonToolWindowForm::GetCaption()
{
    // The two-argument form of arg() replaces both markers in one pass, so a button text such as
    // "50%1" is not taken for a marker. A base caption "Button" with the text "Jingle" gives
    // "Button (Jingle)".
    return QStringLiteral("%1 (%2)").arg(TBaseToolWindowForm::GetCaption(), btnButton->text());
}

int TButtonToolWindowForm::GetPreferredHeight()
{
    // The border counts twice, for top and bottom: a font height of 16 and a border of 2 give 16 +
    // 14 + 4 = 34.
    return TBaseTextToolWindowForm::FontPixelHeight(btnButton->font()) + 14 + 2 * BorderWidth();
}

Ref<IConfigValues> TButtonToolWindowForm::GetConfig()
{
    // The base creates the value set and this class adds its keys to it, so the base call has to
    // come first.
    Ref<IConfigValues> values = TBaseToolWindowForm::GetConfig();
    WriteFontKeys(values, btnButton->font(), FontColor());
    values->WriteString(QStringLiteral("Caption"), btnButton->text());
    values->WriteString(QStringLiteral("Actions"), ActionListToText(fActions));
    return values;
}

void TButtonToolWindowForm::SetConfig(const Ref<IConfigValues>& iValues)
{
    TBaseToolWindowForm::SetConfig(iValues);
    if (!iValues)
        return;
    // Font and colour start from the current values, so whatever ReadFontKeys does not find stays
    // as it is.
    QFont font = btnButton->font();
    QColor color = FontColor();
    ReadFontKeys(iValues, font, color);
    btnButton->setFont(font);
    // Without a colour of its own the text follows the mode.
    if (iValues->IndexOfName(QStringLiteral("FontColor")) >= 0)
        SetFontColor(color);
    btnButton->setText(iValues->ReadString(QStringLiteral("Caption"), btnButton->text()));
    ActionListFromText(fActions, iValues->ReadString(QStringLiteral("Actions"), QString()));
}

void TButtonToolWindowForm::DoExecuteCommand(const QString& iCommand)
{
    if (iCommand == QLatin1String("PRESS")) {
        // Calls the handler directly, because QPushButton::click() does nothing on a disabled
        // button.
        btnButtonClick();
        return;
    }
    if (iCommand == QLatin1String("ENABLE") || iCommand == QLatin1String("DISABLE")
        || iCommand == QLatin1String("ENABLE/DISABLE")) {
        // The combined command inverts the current state. Otherwise the comparison gives the state
        // itself: "ENABLE" yields true, "DISABLE" yields false. GetConfig adds no key for this
        // state.
        btnButton->setEnabled(iCommand == QLatin1String("ENABLE/DISABLE")
                ? !btnButton->isEnabled()
                : iCommand == QLatin1String("ENABLE"));
        return;
    }
    // Reached only by commands not handled above. Each face command changes one property; the font
    // ones work on a copy of the button's font, which is set only if ApplyToFont reports success.
    const TFaceCommand face = TFaceCommand::Parse(iCommand);
    if (face.Kind == TFaceCommand::fcText) {
        btnButton->setText(face.Text);
    } else if (face.Kind == TFaceCommand::fcFontColor) {
        SetFontColor(face.Color);
    } else if (QFont font = btnButton->font(); face.ApplyToFont(font)) {
        btnButton->setFont(font);
    }
}
