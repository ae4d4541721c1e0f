/*
 * Edits the options of the action that generates playlists in advance. The constructor adds an
 * options group to the database page built by the base form and lists in fLinks which control
 * belongs to which property. DoLoad and DoSave let the base class work first and then run that one
 * list in opposite directions against the edited object.
 */
#include "gui/config/DBGeneratePlaylistsActionConfigForm.h"

#include "scheduler/actions/intf/DBActionIntf.h"

#include "core/SerializableIntf.h"
#include "core/Translate.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Upper limit of the hours field, equal to 150 days. The spin box clips a larger value to it.
constexpr int kMaxGenerateHours = 3600;

} // namespace

const TConfigFormClass& TDBGeneratePlaylistsActionConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TDBGeneratePlaylistsActionConfigForm>(
        "TDBGeneratePlaylistsActionConfigForm", TBaseDBActionConfigForm::Class(),
        { IDBGeneratePlaylistsAction::IID });
    return sClass;
}

// A derived form passes its own description in iClass; null selects the one of this class.
TDBGeneratePlaylistsActionConfigForm::TDBGeneratePlaylistsActionConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseDBActionConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    pcMain->setTabText(pcMain->indexOf(tsDatabase), _("General"));
    // Relies on the base form having given this page a QFormLayout; the cast does not check it, so
    // another layout type there would break this form.
    auto* layout = static_cast<QFormLayout*>(tsDatabase->layout());
    auto* options = new QGroupBox(_("Options"), tsDatabase);
    options->setObjectName(QStringLiteral("gbOptions"));
    auto* column = new QVBoxLayout(options);
    auto* hoursRow = new QFormLayout;
    edHours = new QSpinBox(options);
    edHours->setObjectName(QStringLiteral("edHours"));
    edHours->setRange(0, kMaxGenerateHours);
    hoursRow->addRow(_("Number of hours to generate playlists for in advance:"), edHours);
    column->addLayout(hoursRow);
    // The boxes appear in the order of the calls below.
    const auto check = [&](const char* iName, const QString& iCaption) {
        auto* box = new QCheckBox(iCaption, options);
        box->setObjectName(QString::fromLatin1(iName));
        column->addWidget(box);
        return box;
    };
    cbIncludeCurrent = check("cbIncludeCurrent", _("Include current hour"));
    cbOverwrite = check("cbOverwrite", _("Overwrite existing playlists"));
    cbDebugLog = check("cbDebugLog", _("Generate debug log file"));
    cbOverwriteErrors
        = check("cbOverwriteErrors", _("Overwrite existing playlists that contain errors"));
    layout->addRow(options);

    // Replaces whatever the list held before. The texts are the property names on the edited
    // object and must match them exactly.
    fLinks = { { edHours, { QStringLiteral("Hours"), {}, {} } },
        { cbIncludeCurrent, { QStringLiteral("IncludeCurrent"), {}, {} } },
        { cbOverwrite, { QStringLiteral("Overwrite"), {}, {} } },
        { cbDebugLog, { QStringLiteral("DebugLog"), {}, {} } },
        { cbOverwriteErrors, { QStringLiteral("OverwriteErrors"), {}, {} } } };
}

void TDBGeneratePlaylistsActionConfigForm::DoLoad()
{
    TBaseDBActionConfigForm::DoLoad();
    BindLinkToControlsLoad(fLinks, Supports<ISerializable>(EditedObject()));
}

void TDBGeneratePlaylistsActionConfigForm::DoSave()
{
    TBaseDBActionConfigForm::DoSave();
    BindLinkToControlsSave(fLinks, Supports<ISerializable>(EditedObject()));
}
