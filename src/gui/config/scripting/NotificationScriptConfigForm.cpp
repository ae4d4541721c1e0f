#include "gui/config/scripting/NotificationScriptConfigForm.h"

#include "gui/framework/PlaylistFileDialogs.h"

#include "scripting/intf/NotificationScriptIntf.h"

#include "core/EnumRoutines.h"
#include "core/FileRoutines.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The file dialog of existing script files, starting at iStart; empty when cancelled.
QString PickScriptFile(const QString& iStart)
{
    TFileDialogRequest request;
    request.Title = QStringLiteral("Background Script");
    request.Filter = GetScriptFileFilter();
    request.FileName = iStart;
    request.Folder = QFileInfo(iStart).path();
    const TFileDialogResult result = RunFileDialog(request);
    return result.Accepted && !result.Files.isEmpty() && QFileInfo(result.Files.first()).isFile()
        ? result.Files.first()
        : QString();
}

} // namespace

const TConfigFormClass& TNotificationScriptConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TNotificationScriptConfigForm");
        c.Form.Description = QStringLiteral("Background Script");
        c.Form.Parent = &TBaseConfigForm::Class().Form;
        c.Parent = &TBaseConfigForm::Class();
        c.SupportsObject = { INotificationScript::IID };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext iContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TNotificationScriptConfigForm>(
                iOwner, iInstance, iObject, iContext);
        };
        // A new background script needs its file first; cancelling adds nothing.
        c.PreConfigure
            = [](const Ref<IInstanceData>&, const Ref<IInterface>& iObject, TEditContext) {
                  const Ref<INotificationScript> script = Supports<INotificationScript>(iObject);
                  const QString file = script ? PickScriptFile(script->GetFilename()) : QString();
                  if (file.isEmpty())
                      return false;
                  script->SetFilename(file);
                  return true;
              };
        return c;
    }();
    return sClass;
}

TNotificationScriptConfigForm::TNotificationScriptConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    setWindowTitle(QStringLiteral("Background Script"));
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* pages = new QTabWidget(pnlMain);
    pages->setObjectName(QStringLiteral("pcPages"));
    layout->addWidget(pages);
    auto* general = new QWidget(pages);
    general->setObjectName(QStringLiteral("tsGeneral"));
    pages->addTab(general, QStringLiteral("General"));
    auto* generalLayout = new QVBoxLayout(general);

    auto* file = new QGroupBox(QStringLiteral("Filename"), general);
    file->setObjectName(QStringLiteral("gbFilename"));
    auto* fileLayout = new QHBoxLayout(file);
    edFilename = new QLineEdit(file);
    edFilename->setObjectName(QStringLiteral("edFilename"));
    fileLayout->addWidget(edFilename, 1);
    btnBrowse = new QToolButton(file);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setText(QStringLiteral("..."));
    fileLayout->addWidget(btnBrowse);
    generalLayout->addWidget(file);

    auto* options = new QGroupBox(QStringLiteral("Options"), general);
    options->setObjectName(QStringLiteral("gbOptions"));
    auto* optionsLayout = new QVBoxLayout(options);
    clbOptions = new QListWidget(options);
    clbOptions->setObjectName(QStringLiteral("clbOptions"));
    for (int i = 0; i < EnumTypeInfo<TNotificationScriptOption>().Count(); ++i) {
        auto* line = new QListWidgetItem(
            TEnum<TNotificationScriptOption>::ToCaption(static_cast<TNotificationScriptOption>(i)),
            clbOptions);
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        line->setCheckState(Qt::Unchecked);
    }
    optionsLayout->addWidget(clbOptions);
    generalLayout->addWidget(options, 1);
    connect(btnBrowse, &QToolButton::clicked, this, [this] { Browse(); });
    resize(460, 300);
}

TNotificationScriptConfigForm::~TNotificationScriptConfigForm() = default;

void TNotificationScriptConfigForm::Browse()
{
    const QString file = PickScriptFile(edFilename->text());
    if (!file.isEmpty())
        edFilename->setText(file);
}

void TNotificationScriptConfigForm::DoLoad()
{
    TBaseConfigForm::DoLoad();
    const Ref<INotificationScript> script = Supports<INotificationScript>(EditedObject());
    if (!script)
        return;
    edFilename->setText(script->GetFilename());
    const TNotificationScriptOptions options = script->GetOptions();
    for (int i = 0; i < clbOptions->count(); ++i)
        clbOptions->item(i)->setCheckState(
            options.Contains(static_cast<TNotificationScriptOption>(i)) ? Qt::Checked
                                                                        : Qt::Unchecked);
}

void TNotificationScriptConfigForm::DoSave()
{
    TBaseConfigForm::DoSave();
    const Ref<INotificationScript> script = Supports<INotificationScript>(EditedObject());
    if (!script)
        return;
    script->SetFilename(edFilename->text());
    TNotificationScriptOptions options;
    for (int i = 0; i < clbOptions->count(); ++i)
        if (clbOptions->item(i)->checkState() == Qt::Checked)
            options.Include(static_cast<TNotificationScriptOption>(i));
    script->SetOptions(options);
}
