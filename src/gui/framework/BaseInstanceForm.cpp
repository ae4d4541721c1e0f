#include "core/InstanceDataIntf.h"
#include "gui/framework/BaseInstanceForm.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/Translations.h"
#include "gui/framework/WindowPlacement.h"

#include "core/BaseMessage.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/InterfacedObject.h"
#include "core/Translate.h"
#include "core/VCLMessageQueue.h"

#include <QRandomGenerator>
#include <QHideEvent>
#include <QShowEvent>

QString TFormClass::EffectivePreferencesSection() const
{
    for (const TFormClass* c = this; c; c = c->Parent)
        if (!c->PreferencesSection.isEmpty())
            return c->PreferencesSection;
    return {};
}

TBaseInstanceForm::TBaseInstanceForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TFormClass* iClass)
    : QWidget(iOwner, iOwner ? Qt::Window : Qt::WindowFlags())
    , fInstance(iInstance)
    , fClass(iClass)
    , fSkinManager(GetSkinManager(iInstance))
{
    // Two draws in [0, 2^31 - 2], the first forming the upper 32 bits.
    QRandomGenerator* random = QRandomGenerator::global();
    const std::int64_t high = random->bounded(2147483647);
    const std::int64_t low = random->bounded(2147483647);
    fObjectID = static_cast<TObjectID>(high * 4294967296LL + low);
    fMessageQueue = new TVCLMessageQueue(
        fInstance, iClass ? iClass->ID : QString::fromLatin1(metaObject()->className()), false);
    fMessageQueue->SetOnMessage(
        [this](const Ref<IBaseMessage>& iMessage) { HandleMessage(iMessage); });
    fMessageQueue->BeginObserve(Ref<IObservable>(fSkinManager.get()));
}

TBaseInstanceForm::~TBaseInstanceForm()
{
    delete fMessageQueue;
    fMessageQueue = nullptr;
    if (fClass) {
        const QString section = fClass->EffectivePreferencesSection();
        if (!section.isEmpty())
            SaveWindowPlacement(fInstance, section, this);
    }
}

void TBaseInstanceForm::TranslateTexts()
{
    fTranslated = true;
    TranslateComponent(this);
}

void TBaseInstanceForm::BroadcastFormMessage(const QString& iMessageType)
{
    if (Ref<IMessageDispatcher> dispatcher = fInstance->GetMessageDispatcher())
        dispatcher->BroadcastMessage(TBaseMessage::New(fObjectID, iMessageType));
}

void TBaseInstanceForm::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    if (iMessage->GetMessageType() == QLatin1String("SKIN_CHANGE")) {
        DoLoadSkin();
        SkinChanged();
    }
}

void TBaseInstanceForm::RestorePlacement()
{
    if (!fClass)
        return;
    const QString section = fClass->EffectivePreferencesSection();
    if (!section.isEmpty())
        RestoreWindowPlacement(fInstance, section, this, false);
}

void TBaseInstanceForm::AnnounceShowAndHide(const QString& iShown, const QString& iHidden)
{
    fShownMessage = iShown;
    fHiddenMessage = iHidden;
}

void TBaseInstanceForm::showEvent(QShowEvent* iEvent)
{
    QWidget::showEvent(iEvent);
    if (fFirstFormShow) {
        fFirstFormShow = false;
        if (!fTranslated)
            TranslateTexts();
        DoLoadSkin();
        RestorePlacement();
    }
    if (!fShownMessage.isEmpty())
        BroadcastFormMessage(fShownMessage);
}

void TBaseInstanceForm::hideEvent(QHideEvent* iEvent)
{
    QWidget::hideEvent(iEvent);
    if (!fHiddenMessage.isEmpty())
        BroadcastFormMessage(fHiddenMessage);
}

namespace {

class TBaseInstanceFormAdapter : public TInterfacedObject, public IInstanceFormAdapter {
public:
    explicit TBaseInstanceFormAdapter(const TFormClass& iClass)
        : fClass(iClass)
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IInstanceFormAdapter>(this, iIID, oObject) == S_OK)
            return S_OK;
        return QueryInterfaceOf<IFactoryClass>(this, iIID, oObject);
    }
    QString GetClassID() override { return fClass.ID; }
    QString GetClassDescription() override { return _(fClass.Description); }
    QString GetClassTypeDescription() override { return fClass.TypeDescription; }
    QString GetClassCategory() override { return fClass.Category; }
    std::int32_t GetClassPriority() override { return fClass.Priority; }
    QString GetClassColor() override { return fClass.Color; }
    bool SupportsClassID(const QString& iID) override
    {
        return iID == fClass.ID || fClass.OtherIDs.contains(iID);
    }
    void InitializeClass(const Ref<IInstanceData>&) override { }
    Ref<IInterface> CreateInstance(const Ref<IInstanceData>&) override
    {
        throw Exception(QStringLiteral("Use CreateForm."));
    }
    TBaseInstanceForm* CreateForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance) override
    {
        TBaseInstanceForm* form = fClass.Create(iOwner, iInstance);
        form->TranslateTexts();
        return form;
    }

private:
    const TFormClass& fClass;
};

} // namespace

Ref<IInstanceFormAdapter> CreateFormAdapter(const TFormClass& iClass)
{
    return Ref<IInstanceFormAdapter>(new TBaseInstanceFormAdapter(iClass));
}

TBaseInstanceForm* CreateFormOfKind(
    const TGUID& iKind, QWidget* iOwner, const Ref<IInstanceData>& iInstance, QString* oClassID)
{
    const Ref<IFactory> factory = InstanceFactory(iInstance);
    if (!factory)
        return nullptr;
    const QList<Ref<IFactoryClass>> classes = factory->GetClasses(iKind);
    if (classes.isEmpty())
        return nullptr;
    const QString id = classes.first()->GetClassID();
    if (oClassID)
        *oClassID = id;
    const Ref<IInstanceFormAdapter> adapter = Supports<IInstanceFormAdapter>(classes.first());
    if (!adapter)
        throw Exception(QStringLiteral("%1 is no window class").arg(id));
    return adapter->CreateForm(iOwner, iInstance);
}
