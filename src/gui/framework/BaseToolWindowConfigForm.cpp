/*
 * Scores how well a dialog class fits a screen object, and builds the dialog that edits one. The
 * dialog works directly on the object's window: DoLoad copies the window's settings into the
 * controls and DoSave writes them back. The border colour is the one value no control holds, so it
 * stays in fBorderColor, with the swatch button only displaying it. The controls must exist and
 * the position list must be filled before loading starts.
 */
#include "gui/framework/BaseToolWindowConfigForm.h"

#include "gui/framework/CustomColors.h"
#include "gui/framework/QtColor.h"

#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

// Walks from this dialog class up through its parents and tests every name on the way, so the
// window's class has to descend from all of them, not from just one. A dialog naming one class
// under a parent that names none scores 1 + 1 = 2 on a match, which beats the base dialog's 1. One
// mismatch or null entry gives 0 at once, whatever was counted before.
int TToolWindowConfigFormClass::SupportsObject(const Ref<IInterface>& iObject) const
{
    Ref<IToolWindow> toolWindow = Supports<IToolWindow>(iObject);
    if (!toolWindow || !toolWindow->GetForm())
        return 0;
    const TToolWindowFormClass& windowClass = toolWindow->GetForm()->ToolWindowClass();
    int score = 1;
    for (const TToolWindowConfigFormClass* c = this; c; c = c->Parent)
        for (const TToolWindowFormClass* supported : c->SupportsToolWindow) {
            if (!supported || !windowClass.InheritsFrom(*supported))
                return 0;
            ++score;
        }
    return score;
}

const TToolWindowConfigFormClass& BaseToolWindowConfigFormClass()
{
    static const TToolWindowConfigFormClass sClass { QStringLiteral("TBaseToolWindowConfigForm"),
        nullptr, {} };
    return sClass;
}

TBaseToolWindowForm* ToolWindowFormOf(const Ref<IInterface>& iObject)
{
    Ref<IToolWindow> toolWindow = Supports<IToolWindow>(iObject);
    if (!toolWindow || !toolWindow->GetForm())
        throw Exception(QStringLiteral("Not a screen object"));
    return toolWindow->GetForm();
}

// Right is tested before Center, and everything else, including justified or purely vertical
// flags, comes out as "Left". Vertical flags are dropped, so a round trip through TextToAlignment
// returns the horizontal part alone.
QString AlignmentToText(Qt::Alignment iAlignment)
{
    if (iAlignment & Qt::AlignRight)
        return QStringLiteral("Right");
    if (iAlignment & Qt::AlignHCenter)
        return QStringLiteral("Center");
    return QStringLiteral("Left");
}

// The comparison is case-sensitive: "right" yields iDefault, not Qt::AlignRight.
Qt::Alignment TextToAlignment(const QString& iText, Qt::Alignment iDefault)
{
    if (iText == QLatin1String("Left"))
        return Qt::AlignLeft;
    if (iText == QLatin1String("Right"))
        return Qt::AlignRight;
    if (iText == QLatin1String("Center"))
        return Qt::AlignHCenter;
    return iDefault;
}

// Built once on first use and then kept at a fixed address, which matters because class records
// point to their parents. The parent is set twice, for the form record and for the configuration
// record. Create goes through ToolWindowFormOf, so it raises for an object without a window.
const TConfigFormClass& TBaseToolWindowConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TBaseToolWindowConfigForm");
        c.Form.Description = c.Form.ID;
        c.Form.Parent = &TBaseConfigForm::Class().Form;
        c.Parent = &TBaseConfigForm::Class();
        c.SupportsObject = { IToolWindow::IID };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TBaseToolWindowConfigForm>(
                iOwner, ToolWindowFormOf(iObject), iInstance);
        };
        return c;
    }();
    return sClass;
}

// Only builds the controls; their values arrive later through FormCreate and DoLoad. The form base
// gets an empty object reference, which is why this class keeps the window in fForm and checks it
// for null before each use.
TBaseToolWindowConfigForm::TBaseToolWindowConfigForm(QWidget* iOwner, TBaseToolWindowForm* iForm,
    const Ref<IInstanceData>& iInstance, const TConfigFormClass* iClass)
    : TBaseConfigForm(iOwner, iInstance, Ref<IInterface>(), nullptr, iClass ? iClass : &Class())
    , fForm(iForm)
    , fInstance(iInstance)
{
    setWindowTitle(_("Configure Screen Object"));
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    fPages = new QTabWidget(pnlMain);
    layout->addWidget(fPages);
    auto* advanced = new QWidget(fPages);
    advanced->setObjectName(QStringLiteral("tsAdvanced"));
    auto* page = new QVBoxLayout(advanced);

    auto* position = new QGroupBox(_("Position"), advanced);
    auto* positionForm = new QFormLayout(position);
    cbPosition = new QComboBox(position);
    cbPosition->setObjectName(QStringLiteral("cbPosition"));
    positionForm->addRow(_("Position:"), cbPosition);
    cbAutoHide = new QCheckBox(_("Automatically hide or minimize"), position);
    cbAutoHide->setObjectName(QStringLiteral("cbAutoHide"));
    positionForm->addRow(cbAutoHide);
    page->addWidget(position);

    auto* border = new QGroupBox(_("Border"), advanced);
    auto* borderForm = new QFormLayout(border);
    udBorderWidth = new QSpinBox(border);
    udBorderWidth->setObjectName(QStringLiteral("udBorderWidth"));
    // The spin box clamps what it is given: a window with a border of 150 pixels shows 100 here,
    // and saving then writes 100.
    udBorderWidth->setRange(0, 100);
    borderForm->addRow(_("Border width:"), udBorderWidth);
    auto* colorRow = new QHBoxLayout();
    shBorderColor = new QPushButton(border);
    shBorderColor->setObjectName(QStringLiteral("shBorderColor"));
    shBorderColor->setFixedSize(40, 20);
    shBorderColor->setFlat(true);
    // The swatch shows its colour through its palette, so it has to be flat and fill its own
    // background.
    shBorderColor->setAutoFillBackground(true);
    auto* select = new QPushButton(_("Select..."), border);
    select->setObjectName(QStringLiteral("btnSelectBorderColor"));
    colorRow->addWidget(shBorderColor);
    colorRow->addWidget(select);
    colorRow->addStretch();
    borderForm->addRow(_("Border color:"), colorRow);
    page->addWidget(border);

    gbRemoteControl = new QGroupBox(_("Remote Control"), advanced);
    gbRemoteControl->setObjectName(QStringLiteral("gbRemoteControl"));
    auto* remoteForm = new QFormLayout(gbRemoteControl);
    edRemoteID = new QLineEdit(gbRemoteControl);
    edRemoteID->setObjectName(QStringLiteral("edRemoteID"));
    remoteForm->addRow(_("Remote ID:"), edRemoteID);
    // Stays hidden until DoLoad finds that the window takes remote commands.
    gbRemoteControl->hide();
    page->addWidget(gbRemoteControl);
    page->addStretch();
    fPages->addTab(advanced, _("Advanced"));

    // Passing this as the context ends the connection together with the dialog, so the lambda
    // cannot run on a destroyed form.
    connect(select, &QPushButton::clicked, this, [this]() { btnSelectBorderColorClick(); });
    connect(shBorderColor, &QPushButton::clicked, this, [this]() { btnSelectBorderColorClick(); });
}

TBaseToolWindowConfigForm::~TBaseToolWindowConfigForm() = default;

bool TBaseToolWindowConfigForm::ConfigureExistingObject(
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
{
    // Tested here so that an unsuitable object gives false instead of the exception
    // ToolWindowFormOf would raise.
    Ref<IToolWindow> toolWindow = Supports<IToolWindow>(iObject);
    if (!toolWindow || !toolWindow->GetForm())
        return false;
    return TBaseConfigForm::ConfigureExistingObject(Class(), iInstance, iObject, iContext);
}

void TBaseToolWindowConfigForm::FormCreate()
{
    // Items are added in enum order, so a combo index equals its TToolWindowPosition value; DoLoad
    // and DoSave convert by cast alone. This must precede the base's FormCreate, which loads:
    // selecting an index in an empty combo box leaves nothing selected.
    for (int i = 0; i < TEnum<TToolWindowPosition>::Count(); ++i)
        cbPosition->addItem(
            TEnum<TToolWindowPosition>::ToCaption(static_cast<TToolWindowPosition>(i)));
    TBaseConfigForm::FormCreate();
    if (fForm)
        setWindowTitle(fForm->GetCaption());
}

void TBaseToolWindowConfigForm::DoLoad()
{
    TBaseConfigForm::DoLoad();
    if (!fForm)
        return;
    cbPosition->setCurrentIndex(fForm->Position());
    if (fForm->HasCapability(twcAutoHide))
        cbAutoHide->setChecked(fForm->AutoHide());
    else
        cbAutoHide->setEnabled(false);
    // The ID is loaded even when its group is hidden, because DoSave writes the field back
    // unconditionally and would otherwise erase the stored ID.
    edRemoteID->setText(fForm->RemoteID());
    gbRemoteControl->setVisible(fForm->HasCapability(twcExecuteCommand));
    udBorderWidth->setValue(fForm->BorderWidth());
    SetSwatch(fForm->Color());
}

void TBaseToolWindowConfigForm::DoSave()
{
    if (!fForm)
        return;
    // With nothing selected the index is -1, which becomes 0, the first position, rather than an
    // invalid enum value.
    fForm->SetPosition(static_cast<TToolWindowPosition>(std::max(0, cbPosition->currentIndex())));
    if (fForm->HasCapability(twcAutoHide))
        fForm->SetAutoHide(cbAutoHide->isChecked());
    fForm->SetBorderWidth(udBorderWidth->value());
    fForm->SetColor(fBorderColor);
    fForm->SetRemoteID(edRemoteID->text());
}

void TBaseToolWindowConfigForm::SetSwatch(TColor iColor)
{
    // Keeps the colour as given and resolves it only for display, so a system colour that the user
    // leaves alone is saved as that system colour, not as its present RGB value.
    fBorderColor = iColor;
    QPalette p = shBorderColor->palette();
    p.setColor(QPalette::Button, ToQColor(ResolveSystemColor(iColor)));
    p.setColor(QPalette::Window, ToQColor(ResolveSystemColor(iColor)));
    shBorderColor->setPalette(p);
}

void TBaseToolWindowConfigForm::btnSelectBorderColorClick()
{
    QStringList customColors;
    // The custom colours are set before the dialog opens, so that it offers them from the start.
    FillDefaultCustomColors(customColors);
    SetColorDialogCustomColors(customColors);
    const QColor chosen = QColorDialog::getColor(ToQColor(ResolveSystemColor(fBorderColor)), this,
        QString(), QColorDialog::DontUseNativeDialog);
    // Cancelling returns an invalid colour, and the swatch and fBorderColor then stay as they
    // were. A chosen colour is stored as plain RGB.
    if (chosen.isValid())
        SetSwatch(RGBColor(chosen.red(), chosen.green(), chosen.blue()));
}
