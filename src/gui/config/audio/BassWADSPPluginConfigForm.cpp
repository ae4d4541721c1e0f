/*
 * Runs the dialog of a DSP plugin that lives in a DLL file. Class() builds the form's description
 * once and adds a step that asks for the file. DoLoad and cbEnabledClick both end in
 * UpdateConfigButton, which caches the plugin's handle in fDSPHandle. btnConfigClick works from
 * that cached handle, so a step that may load or unload the plugin has to be followed by
 * UpdateConfigButton.
 */
#include "gui/config/audio/BassWADSPPluginConfigForm.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "audio/BassWADSPPlugin.h"
#include "audio/WADSPPluginRegistry.h"

#include "core/Exception.h"
#include "core/Translate.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const TConfigFormClass& TBassWADSPPluginConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c = ConfigFormClassOf<TBassWADSPPluginConfigForm>(
            "TBassWADSPPluginConfigForm", TBaseBassDSPPluginConfigForm::Class(),
            { IBassWADSPPlugin::IID }, "Sound Processing Configuration");
        // Returns false for an object of another kind, a cancelled dialog or a file that does not
        // exist; in each case the plugin keeps the file name it had.
        c.PreConfigure
            = [](const Ref<IInstanceData>&, const Ref<IInterface>& iObject, TEditContext) {
                  const Ref<IBassWADSPPlugin> plugin = Supports<IBassWADSPPlugin>(iObject);
                  if (!plugin)
                      return false;
                  TFileDialogRequest request;
                  request.Title = _("Winamp DSP plugins (*.dll)");
                  // The pattern is appended outside the translated text, so a translation cannot
                  // change which files are listed.
                  request.Filter = _("Winamp DSP plugins (*.dll)") + QStringLiteral("|*.dll");
                  const TFileDialogResult result = RunFileDialog(request);
                  // isEmpty() has to be tested before front(), which needs at least one entry.
                  if (!result.Accepted || result.Files.isEmpty()
                      || !QFileInfo::exists(result.Files.front()))
                      return false;
                  plugin->SetFilename(result.Files.front());
                  return true;
              };
        return c;
    }();
    return sClass;
}

TBassWADSPPluginConfigForm::TBassWADSPPluginConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseBassDSPPluginConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    lblFilename = new QLabel(tsSettings);
    lblFilename->setObjectName(QStringLiteral("lblFilename"));
    lblFilename->setWordWrap(true);
    lblFilename->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SettingsLayout()->addWidget(lblFilename);
    btnConfig = new QPushButton(_("Show Plugin Configuration"), tsSettings);
    btnConfig->setObjectName(QStringLiteral("btnConfig"));
    // Without this, Enter pressed elsewhere in the dialog could trigger this button, since push
    // buttons in a QDialog are auto-default.
    btnConfig->setAutoDefault(false);
    btnConfig->setMinimumHeight(25);
    SettingsLayout()->addWidget(btnConfig);
    SettingsLayout()->addStretch(1);
    connect(btnConfig, &QPushButton::clicked, this, [this] { btnConfigClick(); });
    resize(470, 260);
}

void TBassWADSPPluginConfigForm::DoLoad()
{
    TBaseBassDSPPluginConfigForm::DoLoad();
    if (const Ref<IBassWADSPPlugin> plugin = Supports<IBassWADSPPlugin>(EditedObject()))
        lblFilename->setText(_("File: %1").arg(plugin->GetFilename()));
    UpdateConfigButton();
}

void TBassWADSPPluginConfigForm::cbEnabledClick()
{
    // The base class handles the click first, so the handle is read afterwards and not from before
    // the change.
    TBaseBassDSPPluginConfigForm::cbEnabledClick();
    UpdateConfigButton();
}

void TBassWADSPPluginConfigForm::UpdateConfigButton()
{
    const Ref<IBassWADSPPlugin> plugin = Supports<IBassWADSPPlugin>(EditedObject());
    // Handle 0 stands for a plugin that is not loaded, and also for an edited object of another
    // kind.
    fDSPHandle = plugin ? plugin->GetHandle() : 0;
    btnConfig->setEnabled(fDSPHandle != 0);
    btnConfig->setToolTip(fDSPHandle != 0 ? QString() : TWADSPBackend::UnsupportedMessage());
}

void TBassWADSPPluginConfigForm::btnConfigClick()
{
    if (fDSPHandle == 0)
        return;
    // The error is shown here because an exception must not travel out of a slot into Qt's event
    // loop.
    try {
        TWADSPPluginRegistry::Instance().Backend().Config(fDSPHandle);
    } catch (const Exception& e) {
        ShowErrorBox(this, e.Message());
    }
}
