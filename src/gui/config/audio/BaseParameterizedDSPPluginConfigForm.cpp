/*
 * Shows one row of controls for each plugin parameter and keeps the controls, fCurrentParameters
 * and the live plugin in step. A user's change runs from the control's signal to its handler,
 * which converts the value and passes it to Store; the slider and edit box handlers then call
 * ShowValue to bring both controls to the stored value. fUpdating stops the signals that ShowValue
 * itself causes. One index serves the parameter list, the values, the rows and the plugin's own
 * numbering, so their order must not diverge.
 */
#include "gui/config/audio/BaseParameterizedDSPPluginConfigForm.h"

#include "gui/config/audio/DSPParameterScale.h"
#include "gui/config/audio/ReturnKeyEdit.h"

#include "gui/framework/MessageDialogs.h"

#include "core/Translate.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>

const TConfigFormClass& TBaseParameterizedDSPPluginConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TBaseParameterizedDSPPluginConfigForm>(
        "TBaseParameterizedDSPPluginConfigForm", TBaseBassDSPPluginConfigForm::Class(),
        { IParameterizedDSPPlugin::IID }, "Sound Processing Configuration");
    return sClass;
}

TBaseParameterizedDSPPluginConfigForm::TBaseParameterizedDSPPluginConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseBassDSPPluginConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    // The rows scroll, so a plugin with many parameters does not force the dialog to grow.
    auto* scroll = new QScrollArea(tsSettings);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    pnlParameters = new QWidget(scroll);
    pnlParameters->setObjectName(QStringLiteral("pnlParameters"));
    fRows = new QGridLayout(pnlParameters);
    fRows->setColumnStretch(1, 1);
    // An empty row far below the real ones takes the spare height and keeps the parameters
    // together at the top. This holds while there are at most 1000 parameters, in rows 0 to 999.
    fRows->setRowStretch(1000, 1);
    scroll->setWidget(pnlParameters);
    SettingsLayout()->addWidget(scroll, 1);

    pnlPresets = new QWidget(tsSettings);
    pnlPresets->setObjectName(QStringLiteral("pnlPresets"));
    auto* presets = new QHBoxLayout(pnlPresets);
    presets->setContentsMargins(0, 0, 0, 0);
    presets->addStretch(1);
    btnDefaultValues = new QPushButton(_("Load Defaults"), pnlPresets);
    btnDefaultValues->setObjectName(QStringLiteral("btnDefaultValues"));
    // In a dialog, Return can press an auto-default button; here Return is meant to finish an
    // entry in an edit box.
    btnDefaultValues->setAutoDefault(false);
    btnDefaultValues->setMinimumSize(152, 27);
    presets->addWidget(btnDefaultValues);
    SettingsLayout()->addWidget(pnlPresets);
    connect(btnDefaultValues, &QPushButton::clicked, this, [this] { btnDefaultValuesClick(); });
    resize(540, 460);
}

void TBaseParameterizedDSPPluginConfigForm::DoLoad()
{
    TBaseBassDSPPluginConfigForm::DoLoad();
    const Ref<IParameterizedDSPPlugin> plugin = Supports<IParameterizedDSPPlugin>(EditedObject());
    if (!plugin)
        return;
    fParameterList = plugin->GetParameterList();
    fCurrentParameters = plugin->GetAllParameters();
    // A second list, which later edits do not touch, kept for DoCancel. It is not resized, so the
    // plugin gets back exactly what it reported.
    fOriginalParameters = plugin->GetAllParameters();
    // Gives every parameter a value slot. With five parameters and only three values, the last two
    // slots hold invalid variants, which show as 0 or unchecked; surplus values are cut off.
    fCurrentParameters.resize(fParameterList.size());
    // The rows must exist first, as ShowValue returns at once for an index without a row.
    BuildRows();
    for (int i = 0; i < static_cast<int>(fParameterList.size()); ++i)
        ShowValue(i);
}

void TBaseParameterizedDSPPluginConfigForm::BuildRows()
{
    // A row has either a check box or a slider with an edit box, and sometimes no unit label;
    // deleting a null pointer does nothing. Deleting a widget also takes it out of the grid and
    // ends its connections, so a repeated load starts with an empty grid.
    for (TParameterControlSet& row : fParameterControls)
        for (QWidget* w : std::initializer_list<QWidget*> {
                 row.NameLabel, row.TrackBar, row.EditBox, row.UnitLabel, row.CheckBox })
            delete w;
    fParameterControls.clear();
    for (int i = 0; i < static_cast<int>(fParameterList.size()); ++i) {
        const TDSPParameter& parameter = fParameterList[static_cast<std::size_t>(i)];
        TParameterControlSet row;
        row.NameLabel = new QLabel(parameter.Description + QLatin1Char(':'), pnlParameters);
        fRows->addWidget(row.NameLabel, i, 0);
        if (parameter.ParamType == ptBool) {
            row.CheckBox = new QCheckBox(_("enabled"), pnlParameters);
            row.CheckBox->setObjectName(QStringLiteral("CheckBox%1").arg(i));
            // The box spans columns 1 to 3, which other rows use for slider, edit box and unit.
            fRows->addWidget(row.CheckBox, i, 1, 1, 3);
            connect(row.CheckBox, &QCheckBox::clicked, this, [this, i] { CheckBoxClick(i); });
        } else {
            row.TrackBar = new QSlider(Qt::Horizontal, pnlParameters);
            row.TrackBar->setObjectName(QStringLiteral("TrackBar%1").arg(i));
            row.TrackBar->setRange(0, TDSPParameterScale::kSliderMax);
            row.TrackBar->setPageStep(50);
            row.TrackBar->setMinimumWidth(250);
            fRows->addWidget(row.TrackBar, i, 1);
            row.EditBox = new TReturnKeyEdit(pnlParameters);
            row.EditBox->setObjectName(QStringLiteral("EditBox%1").arg(i));
            row.EditBox->setFixedWidth(70);
            fRows->addWidget(row.EditBox, i, 2);
            const QString unit = TDSPParameterScale::Unit(parameter.ParamType);
            if (!unit.isEmpty()) {
                row.UnitLabel = new QLabel(unit, pnlParameters);
                fRows->addWidget(row.UnitLabel, i, 3);
            }
            // Unlike the check box's clicked signal, valueChanged is also raised when code moves
            // the slider, so this path needs the fUpdating guard.
            connect(row.TrackBar, &QSlider::valueChanged, this, [this, i] { TrackBarChange(i); });
            // Leaving the edit box finishes an entry too, not only the Return key.
            connect(row.EditBox, &QLineEdit::editingFinished, this, [this, i] { EditBoxDone(i); });
            connect(
                row.EditBox, &TReturnKeyEdit::ReturnPressed, this, [this, i] { EditBoxDone(i); });
        }
        row.NameLabel->setBuddy(row.CheckBox ? static_cast<QWidget*>(row.CheckBox) : row.TrackBar);
        fParameterControls.push_back(row);
    }
}

void TBaseParameterizedDSPPluginConfigForm::ShowValue(int iIndex)
{
    // A negative index becomes a huge unsigned number, -1 for instance the largest std::size_t, so
    // the single comparison below rejects it as well. The handlers use the same conversion.
    const auto i = static_cast<std::size_t>(iIndex);
    if (i >= fParameterControls.size())
        return;
    const TParameterControlSet& row = fParameterControls[i];
    // The former state is restored at the end instead of plain false, so a nested call cannot lift
    // the guard of an outer one.
    const bool wasUpdating = fUpdating;
    fUpdating = true;
    if (row.CheckBox) {
        row.CheckBox->setChecked(fCurrentParameters[i].toBool());
    } else {
        const double value = fCurrentParameters[i].toDouble();
        // Moving the slider raises valueChanged at once. Without the guard, TrackBarChange would
        // store the value of the nearest slider step over a typed value that lies between two
        // steps.
        row.TrackBar->setValue(TDSPParameterScale::Position(fParameterList[i], value));
        row.EditBox->setText(TDSPParameterScale::Text(value));
    }
    fUpdating = wasUpdating;
}

// Updates the local value first and then the plugin, so the change takes effect while the dialog
// is open. The index is not checked here; the handlers do that before calling.
void TBaseParameterizedDSPPluginConfigForm::Store(int iIndex, const QVariant& iValue)
{
    fCurrentParameters[static_cast<std::size_t>(iIndex)] = iValue;
    if (const Ref<IParameterizedDSPPlugin> plugin
        = Supports<IParameterizedDSPPlugin>(EditedObject()))
        plugin->SetParameter(iIndex, iValue);
}

void TBaseParameterizedDSPPluginConfigForm::TrackBarChange(int iIndex)
{
    const auto i = static_cast<std::size_t>(iIndex);
    if (fUpdating || i >= fParameterControls.size() || !fParameterControls[i].TrackBar)
        return;
    Store(iIndex,
        TDSPParameterScale::ValueAt(fParameterList[i], fParameterControls[i].TrackBar->value()));
    // Brings the edit box in line with the slider; fUpdating keeps this from coming back here.
    ShowValue(iIndex);
}

void TBaseParameterizedDSPPluginConfigForm::EditBoxDone(int iIndex)
{
    const auto i = static_cast<std::size_t>(iIndex);
    if (fUpdating || i >= fParameterControls.size() || !fParameterControls[i].EditBox)
        return;
    Store(iIndex,
        TDSPParameterScale::ValueOf(fParameterList[i], fParameterControls[i].EditBox->text(),
            fCurrentParameters[i].toDouble()));
    // Replaces the typed text with the stored value in its standard form and moves the slider to
    // match.
    ShowValue(iIndex);
}

// Needs no ShowValue afterwards, because the box already shows the state that was stored.
void TBaseParameterizedDSPPluginConfigForm::CheckBoxClick(int iIndex)
{
    const auto i = static_cast<std::size_t>(iIndex);
    if (fUpdating || i >= fParameterControls.size() || !fParameterControls[i].CheckBox)
        return;
    Store(iIndex, fParameterControls[i].CheckBox->isChecked());
}

void TBaseParameterizedDSPPluginConfigForm::btnDefaultValuesClick()
{
    if (!ConfirmYesNo(_("Load default values?"), false))
        return;
    // The index stays within fCurrentParameters because DoLoad gave it the length of the parameter
    // list.
    for (std::size_t i = 0; i < fParameterList.size(); ++i)
        fCurrentParameters[i] = fParameterList[i].DefaultValue;
    // Sends all values in one call instead of one Store for each parameter. fOriginalParameters
    // stays as it was, so Cancel can still undo the defaults.
    if (const Ref<IParameterizedDSPPlugin> plugin
        = Supports<IParameterizedDSPPlugin>(EditedObject()))
        plugin->SetAllParameters(fCurrentParameters);
    for (int i = 0; i < static_cast<int>(fParameterList.size()); ++i)
        ShowValue(i);
}

void TBaseParameterizedDSPPluginConfigForm::DoCancel()
{
    TBaseBassDSPPluginConfigForm::DoCancel();
    // The edits were already live, so all original values are written back, after the base form
    // has restored the enabled state. This undoes single edits and loaded defaults alike.
    if (const Ref<IParameterizedDSPPlugin> plugin
        = Supports<IParameterizedDSPPlugin>(EditedObject()))
        plugin->SetAllParameters(fOriginalParameters);
}
