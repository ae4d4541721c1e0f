#include "gui/BaseToolWindowConfigForm.h"

#include "gui/QtColor.h"

#include "core/Translate.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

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

QString AlignmentToText(Qt::Alignment iAlignment)
{
    if (iAlignment & Qt::AlignRight)
        return QStringLiteral("Right");
    if (iAlignment & Qt::AlignHCenter)
        return QStringLiteral("Center");
    return QStringLiteral("Left");
}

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

TBaseToolWindowConfigForm::TBaseToolWindowConfigForm(
    QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance)
    : QDialog(iOwner)
    , fForm(iForm)
    , fInstance(iInstance)
{
    setWindowTitle(_("Configure Screen Object"));
    auto* layout = new QVBoxLayout(this);
    fPages = new QTabWidget(this);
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
    udBorderWidth->setRange(0, 100);
    borderForm->addRow(_("Border width:"), udBorderWidth);
    auto* colorRow = new QHBoxLayout();
    shBorderColor = new QPushButton(border);
    shBorderColor->setObjectName(QStringLiteral("shBorderColor"));
    shBorderColor->setFixedSize(40, 20);
    shBorderColor->setFlat(true);
    shBorderColor->setAutoFillBackground(true);
    auto* select = new QPushButton(_("Select..."), border);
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
    gbRemoteControl->hide();
    page->addWidget(gbRemoteControl);
    page->addStretch();
    fPages->addTab(advanced, _("Advanced"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(select, &QPushButton::clicked, this, [this]() { btnSelectBorderColorClick(); });
    connect(shBorderColor, &QPushButton::clicked, this, [this]() { btnSelectBorderColorClick(); });

    for (int i = 0; i < TEnum<TToolWindowPosition>::Count(); ++i)
        cbPosition->addItem(
            TEnum<TToolWindowPosition>::ToCaption(static_cast<TToolWindowPosition>(i)));
    if (fForm) {
        DoLoad();
        setWindowTitle(fForm->GetCaption());
    }
}

bool TBaseToolWindowConfigForm::ConfigureExistingObject(
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject)
{
    Ref<IToolWindow> toolWindow = Supports<IToolWindow>(iObject);
    if (!toolWindow || !toolWindow->GetForm())
        return false;
    TBaseToolWindowConfigForm dialog(nullptr, toolWindow->GetForm(), iInstance);
    return dialog.exec() == QDialog::Accepted;
}

void TBaseToolWindowConfigForm::accept()
{
    if (fForm)
        DoSave();
    QDialog::accept();
}

void TBaseToolWindowConfigForm::DoLoad()
{
    cbPosition->setCurrentIndex(fForm->Position());
    if (fForm->HasCapability(twcAutoHide))
        cbAutoHide->setChecked(fForm->AutoHide());
    else
        cbAutoHide->setEnabled(false);
    edRemoteID->setText(fForm->RemoteID());
    gbRemoteControl->setVisible(fForm->HasCapability(twcExecuteCommand));
    udBorderWidth->setValue(fForm->BorderWidth());
    SetSwatch(fForm->Color());
}

void TBaseToolWindowConfigForm::DoSave()
{
    fForm->SetPosition(static_cast<TToolWindowPosition>(std::max(0, cbPosition->currentIndex())));
    if (fForm->HasCapability(twcAutoHide))
        fForm->SetAutoHide(cbAutoHide->isChecked());
    fForm->SetBorderWidth(udBorderWidth->value());
    fForm->SetColor(fBorderColor);
    fForm->SetRemoteID(edRemoteID->text());
}

void TBaseToolWindowConfigForm::SetSwatch(TColor iColor)
{
    fBorderColor = iColor;
    QPalette p = shBorderColor->palette();
    p.setColor(QPalette::Button, ToQColor(ResolveSystemColor(iColor)));
    p.setColor(QPalette::Window, ToQColor(ResolveSystemColor(iColor)));
    shBorderColor->setPalette(p);
}

void TBaseToolWindowConfigForm::btnSelectBorderColorClick()
{
    const QColor chosen = QColorDialog::getColor(ToQColor(ResolveSystemColor(fBorderColor)), this,
        QString(), QColorDialog::DontUseNativeDialog);
    if (chosen.isValid())
        SetSwatch(RGBColor(chosen.red(), chosen.green(), chosen.blue()));
}
