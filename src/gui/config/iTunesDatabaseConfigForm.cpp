#include "gui/config/iTunesDatabaseConfigForm.h"

#include "app/ForeignDatabaseIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/TextTemplate.h"
#include "core/Translate.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

const TConfigFormClass& TiTunesDatabaseConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TiTunesDatabaseConfigForm>(
        "TiTunesDatabaseConfigForm", TBaseDatabaseConfigForm::Class(), { IiTunesDatabase::IID });
    return sClass;
}

TiTunesDatabaseConfigForm::TiTunesDatabaseConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseDatabaseConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    QFormLayout* page = AddPage(QStringLiteral("tsSettings"), _("Settings"));
    QFormLayout* file
        = AddGroup(page, QStringLiteral("gbFilename"), _("iTunes Music Library.xml File"));
    edFilename = AddFileRow(file, _("XML Files (*.xml)|*.xml|All Files|*.*"));

    QFormLayout* subst = AddGroup(page, QStringLiteral("gbSubstPath"), _("Path Substitution"));
    edSubstPathFrom = new QLineEdit;
    edSubstPathFrom->setObjectName(QStringLiteral("edSubstPathFrom"));
    subst->addRow(_("Replace..."), edSubstPathFrom);
    edSubstPathTo = new QLineEdit;
    edSubstPathTo->setObjectName(QStringLiteral("edSubstPathTo"));
    subst->addRow(_("With..."), edSubstPathTo);

    QFormLayout* pattern
        = AddGroup(page, QStringLiteral("gbPlaylistPattern"), _("Hourly Playlist Pattern"));
    edPlaylistPattern = new QLineEdit;
    edPlaylistPattern->setObjectName(QStringLiteral("edPlaylistPattern"));
    pattern->addRow(edPlaylistPattern);
    lblResolvesTo = new QLabel;
    lblResolvesTo->setObjectName(QStringLiteral("lblResolvesTo"));
    lblResolvesTo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pattern->addRow(_("Resolves to:"), lblResolvesTo);
    connect(edPlaylistPattern, &QLineEdit::textChanged, this, [this] { UpdateResolvesTo(); });

    fLinks.append({ edFilename, { QStringLiteral("MusicLibrary"), {}, {} } });
    fLinks.append({ edSubstPathFrom, { QStringLiteral("SubstPathFrom"), {}, {} } });
    fLinks.append({ edSubstPathTo, { QStringLiteral("SubstPathTo"), {}, {} } });
    fLinks.append({ edPlaylistPattern, { QStringLiteral("PlaylistPattern"), {}, {} } });
}

void TiTunesDatabaseConfigForm::DoLoad()
{
    TBaseDatabaseConfigForm::DoLoad();
    UpdateResolvesTo();
}

void TiTunesDatabaseConfigForm::UpdateResolvesTo()
{
    const Ref<IInstanceData>& instance = Instance();
    lblResolvesTo->setText(instance ? ExpandTextTemplate(edPlaylistPattern->text(), instance, 0,
                               QString(), instance->FakeNow(), 0)
                                    : QString());
}
