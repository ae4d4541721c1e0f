/*
 * Builds a settings page with two text fields, fills them from the configuration in the
 * constructor and writes them back in ApplySettings. Nothing is kept between the two steps but the
 * widgets themselves, so an edit reaches the configuration when ApplySettings runs and is lost if
 * the page is destroyed before that. The file dialog sits behind a replaceable function member,
 * which the path row is given by address.
 */
#include "gui/config/AudioEditorConfigPageForm.h"

#include "gui/config/SettingsCategories.h"

#include "gui/config/ConfigPageClassOf.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QString kAudioEditor = QStringLiteral("AudioEditor");
const QString kExecutable = QStringLiteral("Executable");
const QString kParameters = QStringLiteral("Parameters");

} // namespace

const TConfigPageClass& TAudioEditorConfigPageForm::Class()
{
    // Built on the first call and kept until the program ends, so the address that the constructor
    // hands to the base class stays valid for the life of every page.
    static const TConfigPageClass sClass = ConfigPageClassOf<TAudioEditorConfigPageForm>(
        "TAudioEditorConfigPageForm", "Audio Editor", "Miscellaneous\\Audio Editor", true);
    return sClass;
}

TAudioEditorConfigPageForm::TAudioEditorConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    // The function object can be copied out of the page and outlive it. A QPointer turns null when
    // the page is destroyed, so the dialog would then open without a parent instead of on a
    // dangling pointer.
    QPointer<QWidget> owner(this);
    ChooseExecutable = [owner](const QString& iStart) {
        return QFileDialog::getOpenFileName(owner, _("Path to executable:"), iStart,
            _("Executable files (*.exe)") + QStringLiteral(" (*.exe);;") + _("Any file")
                + QStringLiteral(" (*)"));
    };
    auto* layout = new QVBoxLayout(pnlMain);
    QGroupBox* group = NewGroup(pnlMain, layout, _("Audio Editor"));
    auto* groupLayout = static_cast<QVBoxLayout*>(group->layout());
    groupLayout->addWidget(new QLabel(_("Path to executable:"), group));
    // The row gets the address of the member, not a copy of the function, so the member must live
    // as long as the row does.
    edExecutable = NewPathRow(group, groupLayout, "edExecutable", &ChooseExecutable);
    groupLayout->addWidget(new QLabel(_("Parameters:"), group));
    edParameters = NewLineEdit(group, "edParameters");
    groupLayout->addWidget(edParameters);
    layout->addStretch(1);

    const Ref<IConfiguration> config = Instance()->GetConfig();
    edExecutable->setText(config->ReadString(kMainConfigCategory, kAudioEditor, kExecutable, {}));
    edParameters->setText(config->ReadString(
        kMainConfigCategory, kAudioEditor, kParameters, QStringLiteral("\"$FILENAME\"")));
}

TAudioEditorConfigPageForm::~TAudioEditorConfigPageForm() = default;

void TAudioEditorConfigPageForm::ApplySettings()
{
    TBaseConfigPageForm::ApplySettings();
    const Ref<IConfiguration> config = Instance()->GetConfig();
    config->WriteString(kMainConfigCategory, kAudioEditor, kExecutable, edExecutable->text());
    config->WriteString(kMainConfigCategory, kAudioEditor, kParameters, edParameters->text());
}
