/*
 * Shows the streaming encoder's settings and stores them in two steps. The constructor fills the
 * controls from the live encoder, ApplySettings pushes them back into it, and SaveSettings writes
 * the encoder's state to the configuration, so it belongs after ApplySettings. The region count
 * stands apart and passes directly between its box and the configuration. One list page serves all
 * sound processing chains, with ShowChain swapping the list it displays. Without an encoder a
 * notice replaces the controls, and applying or saving does no more than the base class does.
 */
#include "gui/config/encoder/EncoderConfigPageForm.h"

#include "gui/config/encoder/EncoderConnectionsConfigPageForm.h"

#include "gui/framework/ConfigObjectListConfigPageForm.h"
#include "gui/framework/GUIEnumSet.h"

#include "encoder/EncoderIntf.h"
#include "encoder/EncoderModule.h"

#include "audio/BassDSPPluginIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The constructor reads the region count under the first two names and SaveSettings writes it
// under them, so both sides have to change together.
const QString kCategory = QStringLiteral("encoder");
const QString kGeneral = QStringLiteral("General");
const QString kDSPPlugin = QStringLiteral("DSPPlugin");

// Turns the exception for an unavailable encoder into null, which the constructor tests.
// Exceptions not derived from Exception still pass through.
Ref<IBassStreamingEncoder> EncoderOf(const Ref<IInstanceData>& iInstance)
{
    try {
        return GetInstanceEncoder(iInstance);
    } catch (const Exception&) {
        return nullptr;
    }
}

// The chains in the order of the page's tabs: the master chain, then one per input.
Ref<IBassDSPPluginList> ChainOf(IBassStreamingEncoder& iEncoder, int iTab)
{
    // Tab 0 is the master chain and tab n belongs to input n - 1: tab 3 gives the input with value
    // 2.
    return iTab == 0 ? iEncoder.GetDSPPlugins(dspMaster)
                     : iEncoder.GetInputDSPPlugins(static_cast<TEncoderInput>(iTab - 1));
}

QString ChainName(int iTab)
{
    // Has to number the tabs as ChainOf does, since SaveSettings pairs the two by tab. For an
    // input whose key is K, the name written there becomes KInputDSPPlugin.
    return iTab == 0
        ? TEnum<TEncoderDSPHook>::ToKey(dspMaster)
        : EncoderInputKey(static_cast<TEncoderInput>(iTab - 1)) + QStringLiteral("Input");
}

} // namespace

const TConfigPageClass& TEncoderConfigPageForm::Class()
{
    // The lambda fills the description once, on the first call; later calls return the same
    // object.
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TEncoderConfigPageForm");
        c.Form.Description = QStringLiteral("Streaming Encoder");
        // RegisterEncoderConfigClasses passes this number to the factory as the page's priority.
        c.Form.Priority = 131;
        c.Form.Parent = &TBaseConfigPageForm::Class().Form;
        c.Parent = &TBaseConfigPageForm::Class();
        c.ConfigPath = QStringLiteral("Streaming Encoder");
        c.RuntimePage = true;
        // Captures nothing, so the new page depends just on the owner, instance and runtime flag
        // it is given.
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       bool iRuntime) -> TBaseConfigPageForm* {
            return TBaseConfigPageForm::New<TEncoderConfigPageForm>(iOwner, iRuntime, iInstance);
        };
        return c;
    }();
    return sClass;
}

TEncoderConfigPageForm::TEncoderConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
    , fEncoder(EncoderOf(iInstance))
{
    setWindowTitle(_("Streaming Encoder"));
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    // Returning from here leaves the other widgets uncreated, which is why ShowChain,
    // ApplySettings and SaveSettings test fEncoder before touching them.
    if (!fEncoder) {
        auto* none
            = new QLabel(_("The streaming encoder is not available in this instance."), pnlMain);
        none->setObjectName(QStringLiteral("lblNoEncoder"));
        none->setWordWrap(true);
        layout->addWidget(none);
        layout->addStretch(1);
        return;
    }
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);

    // Gets the encoder's own connection list; SaveSettings later has this page write it out.
    fConnections = TBaseConfigPageForm::New<TEncoderConnectionsConfigPageForm>(
        pcMain, iRuntime, iInstance, Ref<IConfigObjectList>(fEncoder->GetConnections()));
    pcMain->addTab(fConnections, _("Connections"));

    auto* options = new QWidget(pcMain);
    options->setObjectName(QStringLiteral("tsOptions"));
    auto* optionsColumn = new QVBoxLayout(options);
    auto* optionGroup = new QGroupBox(_("Options"), options);
    clbOptions = new QListWidget(optionGroup);
    clbOptions->setObjectName(QStringLiteral("clbOptions"));
    (new QVBoxLayout(optionGroup))->addWidget(clbOptions);
    optionsColumn->addWidget(optionGroup, 1);
    auto* settings = new QGroupBox(_("Settings"), options);
    auto* rows = new QFormLayout(settings);
    edSamplerate = new QLineEdit(QStringLiteral("44100"), settings);
    edSamplerate->setObjectName(QStringLiteral("edSamplerate"));
    rows->addRow(_("Sample rate:"), edSamplerate);
    // Captures locals by reference, so it is for use within the constructor. The range is set
    // before the value, and QSpinBox cuts the value to it: a ducking level of -120 would show as
    // -100, and ApplySettings would then set -100.
    const auto number = [&](const char* iCaption, const char* iName, int iMin, int iMax) {
        auto* box = new QSpinBox(settings);
        box->setObjectName(QLatin1String(iName));
        box->setRange(iMin, iMax);
        rows->addRow(_(iCaption), box);
        return box;
    };
    udDuckLevel = number("Ducking level (dB):", "udDuckLevel", -100, 0);
    udDuckSpeed = number("Ducking speed (ms):", "udDuckSpeed", 0, 60000);
    udHighPriorityFadeDuration
        = number("High priority fade length (ms):", "udHighPriorityFadeDuration", 0, 60000);
    udSilenceLevel = number("Silence detection level (dB):", "udSilenceLevel", -100, 0);
    // With 255 regions the list in a connection's dialog can reach row 255, as "Common" takes row
    // 0.
    udRegionCount = number("Region count:", "udRegionCount", 0, 255);
    optionsColumn->addWidget(settings);
    pcMain->addTab(options, _("Options"));

    auto* processing = new QWidget(pcMain);
    processing->setObjectName(QStringLiteral("tsSoundProcessing"));
    auto* processingColumn = new QVBoxLayout(processing);
    // A bare tab bar, not a tab widget, because the tabs share the one list page below it.
    tcSoundProcessing = new QTabBar(processing);
    tcSoundProcessing->setObjectName(QStringLiteral("tcSoundProcessing"));
    tcSoundProcessing->setExpanding(false);
    tcSoundProcessing->setUsesScrollButtons(true);
    tcSoundProcessing->addTab(_(EnumValueToCaption(&EnumTypeInfo<TEncoderDSPHook>(), dspMaster)));
    // Input i gets tab i + 1, behind the master tab; ChainOf and ChainName count on this order.
    for (int i = 0; i < kEncoderInputCount; ++i)
        tcSoundProcessing->addTab(_(EnumValueToCaption(&EnumTypeInfo<TEncoderInput>(), i)));
    processingColumn->addWidget(tcSoundProcessing);
    fDSPPlugins = TBaseConfigPageForm::New<TConfigObjectListConfigPageForm>(
        processing, iRuntime, iInstance, nullptr, Ref<IConfigObjectList>(ChainOf(*fEncoder, 0)));
    fDSPPlugins->setObjectName(QStringLiteral("fDSPPlugins"));
    processingColumn->addWidget(fDSPPlugins, 1);
    // Connected after fDSPPlugins is created: adding the first tab already emits currentChanged,
    // and ShowChain would then use a page that does not exist yet. The signal missed is no loss,
    // as the page starts with chain 0.
    connect(tcSoundProcessing, &QTabBar::currentChanged, this, [this](int i) { ShowChain(i); });
    pcMain->addTab(processing, _("Sound Processing"));

    TGUIEnumSet<TEncoderOption>::ToCheckListBox(clbOptions, fEncoder->GetOptions());
    edSamplerate->setText(QString::number(fEncoder->GetSamplerate()));
    udDuckLevel->setValue(fEncoder->GetDuckLevel());
    udDuckSpeed->setValue(fEncoder->GetDuckSpeed());
    udHighPriorityFadeDuration->setValue(fEncoder->GetHighPriorityFadeDuration());
    udSilenceLevel->setValue(fEncoder->GetSilenceLevel());
    const Ref<IConfiguration> config = iInstance->GetConfig();
    // Read from the configuration, not the encoder; 0 if there is no configuration or no stored
    // value.
    udRegionCount->setValue(
        config ? config->ReadInteger(kCategory, kGeneral, QStringLiteral("RegionCount"), 0) : 0);
}

TEncoderConfigPageForm::~TEncoderConfigPageForm() = default;

HRESULT TEncoderConfigPageForm::QueryInterface(const TGUID& iIID, void** oObject)
{
    // Answers for IEncoderConfigPage here and leaves other interface IDs to the base class.
    if (QueryInterfaceOf<IEncoderConfigPage>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseConfigPageForm::QueryInterface(iIID, oObject);
}

void TEncoderConfigPageForm::ShowChain(int iTab)
{
    // A tab bar reports -1 when it has no current tab, which ChainOf would turn into input -2.
    if (fEncoder && iTab >= 0)
        fDSPPlugins->SetList(Ref<IBaseList>(ChainOf(*fEncoder, iTab)));
}

void TEncoderConfigPageForm::ApplySettings()
{
    TBaseConfigPageForm::ApplySettings();
    if (!fEncoder)
        return;
    // Lives until the function ends, so it encloses all the setters below.
    TUpdateScope update(fEncoder.get());
    fEncoder->SetOptions(TGUIEnumSet<TEncoderOption>::FromCheckListBox(clbOptions));
    bool ok = false;
    const int rate = edSamplerate->text().trimmed().toInt(&ok);
    // Text that is not a positive number sets the current rate again: with the encoder at 44100,
    // "abc" leaves 44100.
    fEncoder->SetSamplerate(ok && rate > 0 ? rate : fEncoder->GetSamplerate());
    fEncoder->SetDuckLevel(udDuckLevel->value());
    fEncoder->SetDuckSpeed(udDuckSpeed->value());
    fEncoder->SetSilenceLevel(udSilenceLevel->value());
    fEncoder->SetHighPriorityFadeDuration(udHighPriorityFadeDuration->value());
}

void TEncoderConfigPageForm::SaveSettings()
{
    TBaseConfigPageForm::SaveSettings();
    const Ref<IConfiguration> config = Instance() ? Instance()->GetConfig() : nullptr;
    if (!fEncoder || !config)
        return;
    TUpdateScope update(fEncoder.get());
    fConnections->WriteListConfig(kCategory, QStringLiteral("Connection"));
    const auto write = [&](const char* iKey, std::int32_t iValue) {
        config->WriteInteger(kCategory, kGeneral, QLatin1String(iKey), iValue);
    };
    // These values come from the encoder, so an edit that has not been applied is not written. The
    // region count below is taken from its box.
    write("SampleRate", fEncoder->GetSamplerate());
    write("DuckLevel", fEncoder->GetDuckLevel());
    write("DuckSpeed", fEncoder->GetDuckSpeed());
    write("SilenceLevel", fEncoder->GetSilenceLevel());
    write("HighPriorityFadeDuration", fEncoder->GetHighPriorityFadeDuration());
    write("RegionCount", udRegionCount->value());
    TEnumSet<TEncoderOption>::ToConfig(
        config, kCategory, QStringLiteral("Options"), fEncoder->GetOptions());
    // The bound is inclusive because the master chain takes number 0: N inputs make N + 1 chains.
    // A null chain is skipped and nothing is written for it.
    for (int tab = 0; tab <= kEncoderInputCount; ++tab)
        if (const Ref<IBassDSPPluginList> chain = ChainOf(*fEncoder, tab))
            config->WriteMultiSectionValues(
                kCategory, ChainName(tab) + kDSPPlugin, chain->GetConfig());
}
