#include "gui/config/StandardAttributeConfigForm.h"

#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

const TConfigFormClass& TStandardAttributeConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TStandardAttributeConfigForm");
        c.Form.Description = QStringLiteral("Edit Standard Attribute");
        c.Form.Parent = &TBaseConfigForm::Class().Form;
        c.Parent = &TBaseConfigForm::Class();
        c.SupportsObject = { IStandardAttribute::IID };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext iContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TStandardAttributeConfigForm>(
                iOwner, iInstance, iObject, iContext);
        };
        return c;
    }();
    return sClass;
}

TStandardAttributeConfigForm::TStandardAttributeConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    setWindowTitle(_("Edit Standard Attribute"));
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* general = new QGroupBox(_("General"), pnlMain);
    auto* form = new QFormLayout(general);
    edName = new QLineEdit(general);
    edName->setObjectName(QStringLiteral("edName"));
    form->addRow(_("Name:"), edName);
    cbKind = new QComboBox(general);
    cbKind->setObjectName(QStringLiteral("cbKind"));
    for (int i = 0; i < TEnum<TAttributeKind>::Count(); ++i)
        cbKind->addItem(TEnum<TAttributeKind>::ToCaption(static_cast<TAttributeKind>(i)));
    form->addRow(_("Kind:"), cbKind);
    layout->addWidget(general);
    auto* values = new QGroupBox(_("Values (one per line)"), pnlMain);
    auto* valuesLayout = new QVBoxLayout(values);
    memValues = new QPlainTextEdit(values);
    memValues->setObjectName(QStringLiteral("memValues"));
    valuesLayout->addWidget(memValues);
    layout->addWidget(values, 1);
    resize(400, 380);
}

void TStandardAttributeConfigForm::DoLoad()
{
    TBaseConfigForm::DoLoad();
    setWindowTitle(_("Edit Standard Attribute"));
    Ref<IStandardAttribute> attribute = Supports<IStandardAttribute>(EditedObject());
    if (!attribute)
        return;
    edName->setText(attribute->GetName());
    cbKind->setCurrentIndex(static_cast<int>(attribute->GetKind()));
    QStringList lines;
    if (Ref<IStrings> list = attribute->GetValues())
        for (int i = 0; i < list->GetCount(); ++i)
            lines.append(list->GetItem(i));
    memValues->setPlainText(lines.join(QLatin1Char('\n')));
}

void TStandardAttributeConfigForm::DoSave()
{
    Ref<IStandardAttribute> attribute = Supports<IStandardAttribute>(EditedObject());
    if (!attribute)
        return;
    attribute->SetName(edName->text());
    attribute->SetKind(static_cast<TAttributeKind>(std::max(0, cbKind->currentIndex())));
    Ref<IStrings> list = attribute->GetValues();
    if (!list)
        return;
    list->Clear();
    const QString text = memValues->toPlainText();
    if (text.isEmpty())
        return;
    for (const QString& line : text.split(QLatin1Char('\n')))
        list->Add(line);
}
