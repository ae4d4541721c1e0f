/*
 * Adds one page with a single file row to the base database form and links the row to the database
 * object's file name.
 */
#include "gui/config/scripting/ScriptDatabaseConfigForm.h"

#include "scripting/intf/ScriptDatabaseIntf.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QLineEdit>

const TConfigFormClass& TScriptDatabaseConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TScriptDatabaseConfigForm>(
        "TScriptDatabaseConfigForm", TBaseDatabaseConfigForm::Class(), { IScriptDatabase::IID });
    return sClass;
}

// A derived form passes its own class record in iClass; null falls back to this form's record.
TScriptDatabaseConfigForm::TScriptDatabaseConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseDatabaseConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    QFormLayout* page = AddPage(QStringLiteral("tsSettings"), _("Settings"));
    QFormLayout* file = AddGroup(page, QStringLiteral("gbFilename"), _("Script Filename"));
    edFilename = AddFileRow(file, _("Quorvane Scripts (*.qvs)|*.qvs|All Files|*.*"));
    // The row alone is not enough: this entry pairs the edit field with the name "Filename" in the
    // inherited fLinks.
    fLinks.append({ edFilename, { QStringLiteral("Filename"), {}, {} } });
}
