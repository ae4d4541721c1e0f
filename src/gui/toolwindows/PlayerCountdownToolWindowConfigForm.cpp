#include "gui/toolwindows/PlayerCountdownToolWindowConfigForm.h"

#include "gui/toolwindows/PlayerCountdownToolWindowForm.h"

#include "gui/framework/GUIEnumSet.h"

#include "core/Translate.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

const TConfigFormClass& TPlayerCountdownToolWindowConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TPlayerCountdownToolWindowConfigForm");
        c.Form.Description = c.Form.ID;
        c.Form.Parent = &TBaseTimeToolWindowConfigForm::Class().Form;
        c.Parent = &TBaseTimeToolWindowConfigForm::Class();
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TPlayerCountdownToolWindowConfigForm>(
                iOwner, ToolWindowFormOf(iObject), iInstance);
        };
        return c;
    }();
    return sClass;
}

const TToolWindowConfigFormClass& TPlayerCountdownToolWindowConfigForm::ToolWindowClass()
{
    static const TToolWindowConfigFormClass sClass { QStringLiteral(
                                                         "TPlayerCountdownToolWindowConfigForm"),
        &TBaseTimeToolWindowConfigForm::ToolWindowClass(),
        { &TPlayerCountdownToolWindowForm::Class() } };
    return sClass;
}

TPlayerCountdownToolWindowConfigForm::TPlayerCountdownToolWindowConfigForm(
    QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance)
    : TBaseTimeToolWindowConfigForm(iOwner, iForm, iInstance, &Class())
{
    auto* page = new QWidget(fPages);
    page->setObjectName(QStringLiteral("tsCountdown"));
    auto* layout = new QVBoxLayout(page);
    auto* type = new QGroupBox(_("Countdown Type"), page);
    auto* typeLayout = new QVBoxLayout(type);
    cbCountdownType = new QComboBox(type);
    cbCountdownType->setObjectName(QStringLiteral("cbCountdownType"));
    typeLayout->addWidget(cbCountdownType);
    layout->addWidget(type);
    auto* options = new QGroupBox(_("Options"), page);
    auto* optionsLayout = new QVBoxLayout(options);
    clbCountdownOptions = new QListWidget(options);
    clbCountdownOptions->setObjectName(QStringLiteral("clbCountdownOptions"));
    optionsLayout->addWidget(clbCountdownOptions);
    layout->addWidget(options, 1);
    fPages->insertTab(0, page, _("Countdown"));
    fPages->setCurrentIndex(0);
}

QStringList TPlayerCountdownToolWindowConfigForm::TimeFormats() const
{
    return { QStringLiteral("nn:ss"), QStringLiteral("nn:ss.zzz"), QStringLiteral("hh:nn:ss"),
        QStringLiteral("ss") };
}

void TPlayerCountdownToolWindowConfigForm::FormCreate()
{
    for (int i = 0; i < TEnum<TPlayerCountdownType>::Count(); ++i)
        cbCountdownType->addItem(
            TEnum<TPlayerCountdownType>::ToCaption(static_cast<TPlayerCountdownType>(i)));
    TBaseTimeToolWindowConfigForm::FormCreate();
}

void TPlayerCountdownToolWindowConfigForm::DoLoad()
{
    TBaseTimeToolWindowConfigForm::DoLoad();
    if (auto* window = qobject_cast<TPlayerCountdownToolWindowForm*>(fForm)) {
        cbCountdownType->setCurrentIndex(window->CountdownType());
        TGUIEnumSet<TPlayerCountdownOption>::ToCheckListBox(
            clbCountdownOptions, window->CountdownOptions());
    }
}

void TPlayerCountdownToolWindowConfigForm::DoSave()
{
    TBaseTimeToolWindowConfigForm::DoSave();
    if (auto* window = qobject_cast<TPlayerCountdownToolWindowForm*>(fForm)) {
        window->SetCountdownType(
            static_cast<TPlayerCountdownType>(std::max(0, cbCountdownType->currentIndex())));
        window->SetCountdownOptions(
            TGUIEnumSet<TPlayerCountdownOption>::FromCheckListBox(clbCountdownOptions));
    }
}
