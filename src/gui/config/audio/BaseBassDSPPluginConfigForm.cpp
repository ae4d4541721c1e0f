/*
 * Builds the dialog's frame, with tabs above two level strips, and ties the enable box to the
 * plugin being edited. DoLoad shows the plugin's state and remembers it, a click writes straight
 * through to the plugin, and DoCancel writes the remembered state back. Where the edited object is
 * no IBassDSPPlugin, these plugin steps are left out.
 */
#include "gui/config/audio/BaseBassDSPPluginConfigForm.h"

#include "gui/config/audio/LevelStrip.h"

#include "gui/widgets/Peakmeter.h"

#include "audio/BassDSPPluginIntf.h"
#include "audio/intf/AudioSourceIntf.h"

#include "core/Translate.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

const TConfigFormClass& TBaseBassDSPPluginConfigForm::Class()
{
    // Built once, on the first call, which also makes the parent's class description available
    // before its address is taken.
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TBaseBassDSPPluginConfigForm");
        c.Form.Description = QStringLiteral("Sound Processing Configuration");
        c.Form.Parent = &TBaseConfigForm::Class().Form;
        c.Parent = &TBaseConfigForm::Class();
        c.SupportsObject = { IBassDSPPlugin::IID };
        return c;
    }();
    return sClass;
}

TBaseBassDSPPluginConfigForm::TBaseBassDSPPluginConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    setWindowTitle(_("Sound Processing Configuration"));
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    // The stretch gives spare height to the tabs, so the level strips added later stay at the
    // bottom with their own height.
    layout->addWidget(pcMain, 1);
    tsSettings = new QWidget(pcMain);
    tsSettings->setObjectName(QStringLiteral("tsSettings"));
    pcMain->addTab(tsSettings, _("Settings"));
    fSettingsLayout = new QVBoxLayout(tsSettings);
    cbEnabled = new QCheckBox(_("Enable (uncheck to bypass)"), tsSettings);
    cbEnabled->setObjectName(QStringLiteral("cbEnabled"));
    fSettingsLayout->addWidget(cbEnabled);
    // The caption label and the meter come back through the last two arguments.
    pnlLevelIn = NewLevelStrip(
        pnlMain, iInstance, QStringLiteral("pnlLevelIn"), _("In"), pnlLevelInCaption, fPeakmeterIn);
    layout->addWidget(pnlLevelIn);
    pnlLevelOut = NewLevelStrip(pnlMain, iInstance, QStringLiteral("pnlLevelOut"), _("Out"),
        pnlLevelOutCaption, fPeakmeterOut);
    layout->addWidget(pnlLevelOut);
    // The clicked signal comes only from the user. The setChecked in DoLoad does not raise it, so
    // loading never writes to the plugin.
    connect(cbEnabled, &QCheckBox::clicked, this, [this] { cbEnabledClick(); });
    resize(480, 420);
}

TBaseBassDSPPluginConfigForm::~TBaseBassDSPPluginConfigForm() = default;

Ref<IBassDSPPlugin> TBaseBassDSPPluginConfigForm::Plugin() const
{
    return Supports<IBassDSPPlugin>(EditedObject());
}

void TBaseBassDSPPluginConfigForm::DoLoad()
{
    TBaseConfigForm::DoLoad();
    const Ref<IBassDSPPlugin> plugin = Plugin();
    if (!plugin)
        return;
    // Remembered before the user can click, as DoCancel has no other record of the starting state.
    fWasEnabled = plugin->GetEnabled();
    cbEnabled->setChecked(fWasEnabled);
    if (fPeakmeterIn)
        fPeakmeterIn->SetLevelInfo(plugin->GetLevelBefore());
    if (fPeakmeterOut)
        fPeakmeterOut->SetLevelInfo(plugin->GetLevelAfter());
    setWindowTitle(QStringLiteral("%1 - %2").arg(
        _("Sound Processing Configuration"), plugin->GetObjectClassDescription()));
}

void TBaseBassDSPPluginConfigForm::cbEnabledClick()
{
    // A plugin that cannot install logs that itself; the box stays as clicked.
    if (const Ref<IBassDSPPlugin> plugin = Plugin())
        plugin->SetEnabled(cbEnabled->isChecked());
}

// Clicks have already reached the plugin, so cancelling has to write the old state back instead of
// merely dropping a pending change. It relies on DoLoad having run.
void TBaseBassDSPPluginConfigForm::DoCancel()
{
    TBaseConfigForm::DoCancel();
    if (const Ref<IBassDSPPlugin> plugin = Plugin())
        plugin->SetEnabled(fWasEnabled);
}
