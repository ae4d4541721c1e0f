#include "core/InstanceAccess.h"
#include "gui/framework/ConfigObjectListConfigPageForm.h"

#include "gui/framework/ConfigObjectListTreeView.h"

#include "app/ConfigObjectListIntf.h"

#include "core/ConfigStringList.h"
#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/ConfigStringListList.h"
#include "core/FactoryIntf.h"
#include "core/MemIniFile.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringDecoder>
#include <QToolBar>

TConfigObjectListConfigPageForm::TConfigObjectListConfigPageForm(QWidget* iOwner, bool iRuntime,
    const Ref<IInstanceData>& iInstance, const TConfigPageClass* iClass,
    const Ref<IConfigObjectList>& iList)
    : TBaseListConfigPageForm(iOwner, iRuntime, iInstance, iClass)
    , fConfigList(iList)
{
    tbToolbar->addSeparator();
    acImport = tbToolbar->addAction(QStringLiteral("Import"));
    acExport = tbToolbar->addAction(QStringLiteral("Export"));
    const QString filter = QStringLiteral("Configuration files (*.ini)");
    auto guarded = [this](const std::function<void()>& iWork) {
        try {
            iWork();
        } catch (const std::exception& e) {
            QMessageBox::warning(this, QStringLiteral("Warning"), QString::fromUtf8(e.what()));
        }
    };
    connect(acExport, &QAction::triggered, this, [this, filter, guarded] {
        QFileDialog dialog(this, QString(), QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("ini"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            guarded([&] { ExportToFile(dialog.selectedFiles().front()); });
    });
    connect(acImport, &QAction::triggered, this, [this, filter, guarded] {
        QFileDialog dialog(this, QString(), QString(), filter);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("ini"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            guarded([&] { ImportFromFile(dialog.selectedFiles().front()); });
    });
}

TBaseListTreeView* TConfigObjectListConfigPageForm::CreateTreeView()
{
    return new TConfigObjectListTreeView(pnlTreeView, Instance(), Runtime());
}

void TConfigObjectListConfigPageForm::TakeItemClasses()
{
    Ref<IFactory> factory = InstanceFactory(Instance());
    fItemClasses = fConfigList && factory ? factory->GetClasses(fConfigList->GetItemGUID())
                                          : QList<Ref<IFactoryClass>>();
}

void TConfigObjectListConfigPageForm::FormCreate()
{
    if (fConfigList)
        TakeItemClasses();
    fTreeView = CreateTreeView();
    if (fConfigList)
        fTreeView->SetList(Ref<IBaseList>(fConfigList.get()));
    TBaseListConfigPageForm::FormCreate();
}

void TConfigObjectListConfigPageForm::SetList(const Ref<IBaseList>& iList)
{
    fConfigList = Supports<IConfigObjectList>(iList);
    TBaseListConfigPageForm::SetList(iList);
    TakeItemClasses();
    BuildAddButton();
    UpdateActions();
}

void TConfigObjectListConfigPageForm::UpdateActions()
{
    TBaseListConfigPageForm::UpdateActions();
    acImport->setEnabled(static_cast<bool>(fConfigList));
    acExport->setEnabled(fConfigList && fTreeView && fTreeView->selectionModel()->hasSelection());
}

void TConfigObjectListConfigPageForm::WriteListConfig(
    const QString& iCategory, const QString& iSectionPrefix)
{
    const Ref<IConfiguration> config = Instance() ? Instance()->GetConfig() : nullptr;
    if (config && fConfigList)
        config->WriteMultiSectionValues(iCategory, iSectionPrefix, fConfigList->GetConfig());
}

void TConfigObjectListConfigPageForm::ExportToFile(const QString& iFileName)
{
    Ref<IConfigObjectList> selection = Supports<IConfigObjectList>(fTreeView->GetSelection());
    if (!selection)
        return;
    Ref<IConfigValuesList> config = selection->GetConfig();
    const QString prefix = selection->GetSectionPrefix();
    QString text;
    for (int i = 0; i < config->GetCount(); ++i) {
        text += QStringLiteral("[%1%2]\r\n").arg(prefix).arg(i);
        Ref<IConfigValues> values = config->GetItem(i);
        for (int k = 0; values && k < values->GetCount(); ++k)
            text += values->GetItem(k) + QStringLiteral("\r\n");
    }
    TMemIniFile::SaveBytesToFile(iFileName, text.toUtf8());
}

int TConfigObjectListConfigPageForm::ImportFromFile(const QString& iFileName)
{
    if (!fConfigList)
        return 0;
    QFile file(iFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EIniFileError(QStringLiteral("Cannot open file \"%1\"").arg(iFileName));
    const QByteArray bytes = file.readAll();
    TMemIniFile ini;
    const bool hasMark = bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE")
        || bytes.startsWith("\xFE\xFF");
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8.decode(bytes);
    if (hasMark || utf8.hasError())
        ini.SetBytes(bytes);
    else
        ini.SetText(asUtf8);

    const QString prefix = fConfigList->GetSectionPrefix();
    Ref<IConfigValuesList> configs(TConfigStringListList::Create());
    for (int i = 0; ini.SectionExists(prefix + QString::number(i)); ++i) {
        Ref<IConfigValues> values(TConfigStringList::Create());
        for (const auto& [key, value] : ini.ReadSectionValues(prefix + QString::number(i)))
            values->Add(key + QLatin1Char('=') + value);
        configs->Add(values);
    }
    Ref<IConfigObjectList> imported = Supports<IConfigObjectList>(fConfigList->CreateEmpty());
    imported->SetConfig(configs);
    const int count = imported->GetCount();
    fConfigList->Append(Ref<IBaseList>(imported.get()), false);
    return count;
}
