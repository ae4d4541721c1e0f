// The configuration program's backup/restore and upgrade pages, the import dialog with two
// versions found, and the standard attribute dialog on an option list, for the screenshot
// program.

#include "gui/config/BackupRestoreConfigPageForm.h"
#include "gui/config/MigrateConfigForm.h"
#include "gui/config/StandardAttributeConfigForm.h"
#include "gui/config/UpgradeConfigPageForm.h"

#include "core/InstanceDataIntf.h"
#include "core/StandardAttribute.h"
#include "core/StringsIntf.h"

#include <QTreeWidget>

// Builds four widgets on the caller's instance, one per function, each given its sample data and
// returned without being shown here. They have no owner widget, so the caller takes them over. The
// two pages are made as non-runtime pages and get a fixed size, while the two dialogs keep the
// size they come with.
QWidget* MakeBackupRestorePageShot(const Ref<IInstanceData>& iInstance)
{
    auto* page = TBaseConfigPageForm::New<TBackupRestoreConfigPageForm>(nullptr, false, iInstance);
    page->resize(520, 300);
    return page;
}

QWidget* MakeUpgradePageShot(const Ref<IInstanceData>& iInstance)
{
    auto* page = TBaseConfigPageForm::New<TUpgradeConfigPageForm>(nullptr, false, iInstance);
    page->resize(520, 200);
    return page;
}

QWidget* MakeImportConfigShot(const Ref<IInstanceData>& iInstance)
{
    auto* form = new TMigrateConfigForm(nullptr,
        { QStringLiteral("7.1=/var/lib/quorvane/7.1/"),
            QStringLiteral("6.x=/var/lib/quorvane/6.x/") },
        iInstance->GetRootFolder());
    // The row is picked by position, so the form must have filled its list by the end of its
    // constructor.
    form->Versions()->setCurrentItem(form->Versions()->topLevelItem(0));
    form->Versions()->resizeColumnToContents(0);
    return form;
}

QWidget* MakeStandardAttributeShot(const Ref<IInstanceData>& iInstance)
{
    Ref<IStandardAttribute> attribute(
        static_cast<IStandardAttribute*>(NewObject<TStandardAttribute>(iInstance)));
    attribute->SetName(QStringLiteral("Mood"));
    attribute->SetKind(akDropDownList);
    for (const char* value : { "Calm", "Warm", "Upbeat", "Energetic" })
        attribute->GetValues()->Add(QString::fromLatin1(value));
    // The local reference ends with this function, so afterwards the attribute lives only through
    // what the dialog keeps of this argument.
    return TBaseConfigForm::New<TStandardAttributeConfigForm>(
        nullptr, iInstance, Ref<IInterface>(attribute.get()), nullptr);
}
