#include "gui/config/StandardActionsConfigPageForm.h"

#include "app/actions/ActionsIntf.h"
#include "app/actions/StandardActionList.h"

#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>

const TConfigPageClass& TStandardActionsConfigPageForm::Class()
{
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TStandardActionsConfigPageForm");
        c.Form.Description = QStringLiteral("Actions");
        c.Form.Parent = &TEditActionListForm::Class().Form;
        c.Parent = &TEditActionListForm::Class();
        c.ConfigPath = QStringLiteral("Actions");
        c.RuntimePage = true;
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       bool iRuntime) -> TBaseConfigPageForm* {
            return TBaseConfigPageForm::New<TStandardActionsConfigPageForm>(
                iOwner, iRuntime, iInstance);
        };
        return c;
    }();
    return sClass;
}

TStandardActionsConfigPageForm::TStandardActionsConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TEditActionListForm(iOwner, iRuntime, iInstance, &Class())
{
    setWindowTitle(_("Actions"));
    cbActionList = new QComboBox(pnlMain);
    cbActionList->setObjectName(QStringLiteral("cbActionList"));
    for (int i = 0; i < StandardActionListCount; ++i)
        cbActionList->addItem(StandardActionListCaption(static_cast<TStandardActionList>(i)));
    // Above the editor's toolbar.
    static_cast<QVBoxLayout*>(pnlMain->layout())->insertWidget(0, cbActionList);
    connect(cbActionList, &QComboBox::currentIndexChanged, this, [this](int iIndex) {
        if (iIndex >= 0 && iIndex < StandardActionListCount)
            SetActionList(fLists[static_cast<std::size_t>(iIndex)]);
    });
}

TStandardActionsConfigPageForm::~TStandardActionsConfigPageForm() = default;

void TStandardActionsConfigPageForm::FormCreate()
{
    for (std::size_t i = 0; i < fLists.size(); ++i) {
        bool failed = false;
        fLists[i]
            = LoadStandardActionList(Instance(), static_cast<TStandardActionList>(i), &failed);
        if (failed)
            fUnreadable[i] = Supports<IActionList>(fLists[i]->CloneList());
    }
    TEditActionListForm::FormCreate();
    cbActionList->setCurrentIndex(0);
    SetActionList(fLists[0]);
}

void TStandardActionsConfigPageForm::ApplySettings()
{
    TEditActionListForm::ApplySettings();
    const QString root = Instance()->GetRootFolder();
    QDir().mkpath(QFileInfo(StandardActionListFileName(root, salMenu)).absolutePath());
    for (std::size_t i = 0; i < fLists.size(); ++i)
        if (!fUnreadable[i] || !fUnreadable[i]->Equals(Ref<ISerializable>(fLists[i].get())))
            SaveStandardActionList(Instance(), static_cast<TStandardActionList>(i), fLists[i]);
}
