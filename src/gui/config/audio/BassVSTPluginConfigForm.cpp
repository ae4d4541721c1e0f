/*
 * Edits a plug-in through a generic grid with one slider and one number box per parameter, and
 * passes each change to the plug-in at once. FormCreate first obtains a plug-in handle, running
 * the plug-in on the mixer of the no-playback device if it has none, and then BuildParameters
 * shows either the grid or a message. The destructor undoes what the form started. All later
 * changes meet in SetValue, which keeps box, slider and plug-in in step.
 */
#include "gui/config/audio/BassVSTPluginConfigForm.h"

#include "gui/config/audio/AudioDeviceOptions.h"
#include "gui/config/audio/SelectPluginEffectForm.h"

#include "audio/BassAudioModuleIntf.h"
#include "audio/BassMixerIntf.h"
#include "audio/BassPlaybackDeviceIntf.h"
#include "audio/BassVSTPlugin.h"

#include "core/Exception.h"
#include "core/Translate.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {
// QSlider works in whole numbers, so each parameter range is mapped onto 0 to 1000 steps.
constexpr int kSliderSteps = 1000;
} // namespace

const TConfigFormClass& TBassVSTPluginConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c = ConfigFormClassOf<TBassVSTPluginConfigForm>("TBassVSTPluginConfigForm",
            TBaseBassDSPPluginConfigForm::Class(), { IBassVSTPlugin::IID },
            "Sound Processing Configuration");
        // Asks for the plug-in file before configuration. The object is changed only after the
        // dialog was accepted with a file name; a cancelled dialog leaves it as it was.
        c.PreConfigure
            = [](const Ref<IInstanceData>&, const Ref<IInterface>& iObject, TEditContext) {
                  const Ref<IBassVSTPlugin> plugin = Supports<IBassVSTPlugin>(iObject);
                  if (!plugin)
                      return false;
                  TSelectPluginEffectForm form(nullptr);
                  if (form.exec() != QDialog::Accepted)
                      return false;
                  const TPluginEffectChoice choice = form.Selected();
                  if (choice.Filename.isEmpty())
                      return false;
                  plugin->SetFilename(choice.Filename);
                  plugin->SetPlugin(choice.Plugin);
                  return true;
              };
        return c;
    }();
    return sClass;
}

TBassVSTPluginConfigForm::TBassVSTPluginConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseBassDSPPluginConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    lblPlugin = new QLabel(tsSettings);
    lblPlugin->setObjectName(QStringLiteral("lblPlugin"));
    lblPlugin->setWordWrap(true);
    lblPlugin->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SettingsLayout()->addWidget(lblPlugin);
    pnlVST = new QScrollArea(tsSettings);
    pnlVST->setObjectName(QStringLiteral("pnlVST"));
    pnlVST->setWidgetResizable(true);
    SettingsLayout()->addWidget(pnlVST, 1);
    lblMessage = new QLabel(tsSettings);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setWordWrap(true);
    lblMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Hidden until BuildParameters shows it in place of pnlVST. Both have stretch 1, so whichever
    // is visible fills the tab.
    lblMessage->hide();
    SettingsLayout()->addWidget(lblMessage, 1);
    setMinimumSize(475, 400);
    resize(475, 577);
}

TBassVSTPluginConfigForm::~TBassVSTPluginConfigForm()
{
    const Ref<IBassVSTPlugin> plugin = VSTPlugin();
    if (!plugin)
        return;
    // Undoes RunPlugin in reverse order. An exception must not leave a destructor, as that would
    // end the program, so it is caught here.
    try {
        // What the form ran for itself stops again; its values are read back first.
        if (fActivated)
            plugin->SetActive(false);
        if (fChannel != 0)
            plugin->Detach();
    } catch (const Exception&) {
        // Closing goes on; the plugin keeps its stored values.
    }
    // Released only now because the plug-in was attached to this mixer's channel until the detach
    // above.
    fNoPlaybackMixer = nullptr;
}

Ref<IBassVSTPlugin> TBassVSTPluginConfigForm::VSTPlugin() const
{
    return Supports<IBassVSTPlugin>(EditedObject());
}

void TBassVSTPluginConfigForm::FormCreate()
{
    TBaseBassDSPPluginConfigForm::FormCreate();
    const Ref<IBassVSTPlugin> plugin = VSTPlugin();
    if (!plugin)
        return;
    // A handle other than 0 means the plug-in already runs elsewhere. It is then used as it is,
    // and the destructor neither deactivates nor detaches it.
    fVSTHandle = plugin->GetHandle();
    if (fVSTHandle == 0 && !RunPlugin())
        fVSTHandle = 0;
    // With file "a.dll" and plug-in "Echo" this gives "a.dll (Echo)"; without a plug-in name it is
    // the file alone.
    const QString file = plugin->GetPlugin().isEmpty()
        ? plugin->GetFilename()
        : QStringLiteral("%1 (%2)").arg(plugin->GetFilename(), plugin->GetPlugin());
    lblPlugin->setText(
        fVSTHandle != 0 ? QStringLiteral("%1\n%2").arg(plugin->GetCaption(), file) : file);
    BuildParameters();
}

bool TBassVSTPluginConfigForm::RunPlugin()
{
    const Ref<IBassVSTPlugin> plugin = VSTPlugin();
    try {
        const Ref<IBassAudioModule> module = FindAudioModule(Instance());
        const Ref<IBassPlaybackDevice> device = module ? module->GetNoPlaybackDevice() : nullptr;
        // Kept in a member, not a local variable, since the channel is needed for as long as the
        // form is open.
        fNoPlaybackMixer = device ? device->GetMixer() : nullptr;
        if (!fNoPlaybackMixer)
            throw Exception(_("No audio device to run the plug-in on."));
        fChannel = fNoPlaybackMixer->GetChannel();
        plugin->Attach(fChannel, 0);
        if (!plugin->GetActive()) {
            // Set before the call, so the destructor also deactivates a plug-in whose activation
            // raised an exception. A plug-in that was active before is not marked and stays
            // active.
            fActivated = true;
            plugin->SetActive(true);
        }
        fVSTHandle = plugin->GetHandle();
        // Activation can also end without an exception and without a handle; the reason then comes
        // from the plug-in and is shown by BuildParameters.
        if (fVSTHandle == 0)
            fErrorMessage = plugin->GetLastError();
        return fVSTHandle != 0;
    } catch (const Exception& e) {
        fErrorMessage = e.Message();
        return false;
    }
}

void TBassVSTPluginConfigForm::BuildParameters()
{
    const Ref<IBassVSTPlugin> plugin = VSTPlugin();
    const std::vector<TPluginParameterInfo> info = fVSTHandle != 0 && plugin
        ? plugin->GetParameterInfo()
        : std::vector<TPluginParameterInfo>();
    // Two cases share the message label: no handle means loading failed and shows the error, while
    // a handle without parameters means there is nothing to edit.
    if (fVSTHandle == 0 || info.empty()) {
        pnlVST->hide();
        lblMessage->show();
        lblMessage->setText(fVSTHandle == 0
                ? QStringLiteral("%1 %2").arg(_("Error loading plug-in."), fErrorMessage)
                : _("The plugin cannot be edited."));
        return;
    }
    auto* panel = new QWidget(pnlVST);
    auto* grid = new QGridLayout(panel);
    grid->setColumnStretch(1, 1);
    // The index i is at once the grid row, the parameter number for GetParam and SetParam, and the
    // position in fSliders and fValues, so no parameter may be skipped here.
    for (std::size_t i = 0; i < info.size(); ++i) {
        const TPluginParameterInfo& p = info[i];
        const int row = static_cast<int>(i);
        auto* label = new QLabel(p.Name.isEmpty() ? _("Parameter %1").arg(row + 1) : p.Name, panel);
        auto* slider = new QSlider(Qt::Horizontal, panel);
        slider->setObjectName(QStringLiteral("sldParam%1").arg(row));
        slider->setRange(0, kSliderSteps);
        slider->setPageStep(kSliderSteps / 20);
        auto* value = new QDoubleSpinBox(panel);
        value->setObjectName(QStringLiteral("edParam%1").arg(row));
        value->setDecimals(3);
        // Sorted because setRange needs the lower bound first; a parameter that reports its bounds
        // reversed still gets its full range.
        value->setRange(std::min(p.Minimum, p.Maximum), std::max(p.Minimum, p.Maximum));
        // A hundredth of the range: from -24 to 24 one step is 0.48.
        value->setSingleStep((value->maximum() - value->minimum()) / 100.0);
        // Typed numbers arrive when editing ends and not after each digit, so the plug-in does not
        // receive half-typed values.
        value->setKeyboardTracking(false);
        label->setBuddy(value);
        grid->addWidget(label, row, 0);
        grid->addWidget(slider, row, 1);
        grid->addWidget(value, row, 2);
        fSliders.push_back(slider);
        fValues.push_back(value);
        connect(
            value, &QDoubleSpinBox::valueChanged, this, [this, i](double v) { SetValue(i, v); });
        connect(slider, &QSlider::valueChanged, this, [this, i](int step) {
            const QDoubleSpinBox* box = fValues[i];
            // Maps the step back into the range: from -24 to 24, step 750 gives -24 + 48 * 750 /
            // 1000 = 12.
            SetValue(i, box->minimum() + (box->maximum() - box->minimum()) * step / kSliderSteps);
        });
        // The signals are already connected, so without the blockers showing the current value
        // would send it back to the plug-in, rounded to three decimals.
        const QSignalBlocker quiet(value);
        value->setValue(plugin->GetParam(row));
        const QSignalBlocker quietSlider(slider);
        const double span = value->maximum() - value->minimum();
        // The reverse mapping: 12 in the range -24 to 24 gives 36 / 48 * 1000 = 750. A range of
        // zero width would divide by zero and therefore puts the slider at 0.
        slider->setValue(span > 0 ? static_cast<int>(
                             std::lround((value->value() - value->minimum()) / span * kSliderSteps))
                                  : 0);
    }
    // The empty row after the last parameter takes the spare height and keeps the others together
    // at the top.
    grid->setRowStretch(static_cast<int>(info.size()), 1);
    pnlVST->setWidget(panel);
}

void TBassVSTPluginConfigForm::SetValue(std::size_t iIndex, double iValue)
{
    if (iIndex >= fValues.size())
        return;
    QDoubleSpinBox* box = fValues[iIndex];
    QSlider* slider = fSliders[iIndex];
    {
        // Setting the box and the slider would otherwise emit valueChanged and call this method
        // again.
        const QSignalBlocker quiet(box);
        box->setValue(iValue);
    }
    {
        const QSignalBlocker quiet(slider);
        const double span = box->maximum() - box->minimum();
        // Computed from the box, which holds the value rounded to three decimals, so a dragged
        // slider can shift a little: in the range 0 to 0.1, step 333 is 0.0333, the box holds
        // 0.033 and the slider moves to 330.
        slider->setValue(span > 0 ? static_cast<int>(
                             std::lround((box->value() - box->minimum()) / span * kSliderSteps))
                                  : 0);
    }
    // Sends the box's value and not iValue, so the plug-in gets the clamped and rounded number
    // that the user sees.
    if (const Ref<IBassVSTPlugin> plugin = VSTPlugin())
        plugin->SetParam(static_cast<std::int32_t>(iIndex), static_cast<float>(box->value()));
}
