/*
 * Provides the load, check, save and close cycle that object editing dialogs share. New constructs
 * a form and calls FormCreate, which runs DoLoad and AfterLoad; the buttons then lead to CanSave,
 * DoSave or DoCancel, which descendants override. Apply saves through Save, which brackets DoSave
 * with an update scope where the object supports one, while OK calls DoSave directly and then ends
 * the modal run. A save that throws leaves the modal result unset, so the dialog stays open.
 */
#include "gui/framework/BaseConfigForm.h"

#include "gui/framework/GUIDSupport.h"
#include "gui/framework/ModalState.h"

#include "core/Translate.h"
#include "core/UpdateObjectIntf.h"
#include "core/UpdateScope.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

// Climbs from the class to the root, then walks the chain backwards to put ancestors first. A root
// with no interfaces, a child with one and a grandchild with two give a list of three. Repeats are
// not removed, so an interface named at two levels counts twice.
TBaseConfigFormClassConfig TBaseConfigFormClassConfig::Of(const TConfigFormClass& iClass)
{
    std::vector<const TConfigFormClass*> chain;
    for (const TConfigFormClass* c = &iClass; c; c = c->Parent)
        chain.push_back(c);
    TBaseConfigFormClassConfig config;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        config.SupportedGUIDs.insert(config.SupportedGUIDs.end(), (*it)->SupportsObject.begin(),
            (*it)->SupportsObject.end());
    return config;
}

// The score is all or nothing: an object that supports two of three listed interfaces gets 0, not
// 2. A class with an empty list also gets 0.
std::int32_t TBaseConfigFormClassConfig::SupportsObject(const Ref<IInterface>& iObject) const
{
    if (!iObject || SupportedGUIDs.empty())
        return 0;
    for (const TGUID& guid : SupportedGUIDs)
        if (!SupportsGUID(iObject.get(), guid))
            return 0;
    return static_cast<std::int32_t>(SupportedGUIDs.size());
}

const TConfigFormClass& TBaseConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TBaseConfigForm");
        c.Form.Description = c.Form.ID;
        c.Form.TypeDescription = QStringLiteral("Configuration dialog");
        return c;
    }();
    return sClass;
}

// iClass must have its Create set; the class returned by TBaseConfigForm::Class() has none, and
// calling an empty std::function throws std::bad_function_call. With a Create that uses New, the
// form is already loaded when its texts are translated.
bool TBaseConfigForm::ConfigureExistingObject(const TConfigFormClass& iClass,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
{
    std::unique_ptr<TBaseConfigForm> form(iClass.Create(nullptr, iInstance, iObject, iContext));
    form->TranslateTexts();
    return form->fModal->Run() == mrOk;
}

TBaseConfigForm::TBaseConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IInterface>& iObject, TEditContext iContext, const TConfigFormClass* iClass)
    : TBaseInstanceForm(iOwner, iInstance, iClass ? &iClass->Form : &Class().Form)
    , fObject(iObject)
    , fData(iContext)
    , fModal(new TModalState(this))
{
    setWindowFlags(Qt::Dialog);
    auto* layout = new QVBoxLayout(this);
    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    layout->addWidget(pnlMain, 1);
    pnlButtons = new QWidget(this);
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    auto* buttons = new QHBoxLayout(pnlButtons);
    buttons->addStretch(1);
    btnOk = new QPushButton(QStringLiteral("OK"), pnlButtons);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), pnlButtons);
    btnApply = new QPushButton(QStringLiteral("Apply"), pnlButtons);
    btnOk->setDefault(true);
    // Binds Escape to the button, so the key runs DoCancel just as a click does.
    btnCancel->setShortcut(Qt::Key_Escape);
    for (QPushButton* button : { btnOk, btnCancel, btnApply })
        buttons->addWidget(button);
    layout->addWidget(pnlButtons);
    // A Qt slot lets no exception out: what is not an abort is shown to the user.
    auto guarded = [this](void (TBaseConfigForm::*iClick)()) {
        // The method pointer is captured by value because iClick is gone when the slot runs.
        // OkClick and ApplyClick deal with EConfigFormAbort themselves, so an abort from them
        // shows no message box.
        return [this, iClick] {
            try {
                (this->*iClick)();
            } catch (const std::exception& e) {
                QMessageBox::warning(
                    this, _(QStringLiteral("Warning")), QString::fromUtf8(e.what()));
            }
        };
    };
    connect(btnOk, &QPushButton::clicked, this, guarded(&TBaseConfigForm::OkClick));
    connect(btnCancel, &QPushButton::clicked, this, guarded(&TBaseConfigForm::CancelClick));
    connect(btnApply, &QPushButton::clicked, this, guarded(&TBaseConfigForm::ApplyClick));
}

// The form's _AddRef and _Release count nothing, so a reference obtained here does not keep the
// form alive and must not be used after the form is deleted.
HRESULT TBaseConfigForm::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IConfigForm>(this, iIID, oObject);
}

// setWindowFlags hides a visible widget, so a caller that switches a form already on screen has to
// show it again.
void TBaseConfigForm::SetEmbedded(bool iValue)
{
    fEmbedded = iValue;
    pnlButtons->setVisible(!iValue);
    if (iValue)
        setWindowFlags(Qt::Widget);
    else
        setWindowFlags(Qt::Dialog);
    setAutoFillBackground(!iValue);
}

void TBaseConfigForm::Save()
{
    Ref<IUpdateObject> update = Supports<IUpdateObject>(fObject);
    if (!update) {
        DoSave();
        return;
    }
    // The scope must open before the first setter runs in DoSave. End is reached only if DoSave
    // returns normally; after an exception just the scope's destructor runs.
    TUpdateScope scope(update.get());
    DoSave();
    scope.End();
}

void TBaseConfigForm::FormCreate()
{
    if (windowTitle().isEmpty())
        if (Ref<IUpdateObject> update = Supports<IUpdateObject>(fObject))
            setWindowTitle(update->GetObjectClassDescription());
    DoLoad();
    AfterLoad();
}

// Acts only while the caption is empty, so a title set by a descendant's constructor or by
// FormCreate stays. An object without IUpdateObject leaves the caption as it is.
void TBaseConfigForm::DoLoad()
{
    if (windowTitle().isEmpty())
        if (Ref<IUpdateObject> update = Supports<IUpdateObject>(fObject))
            setWindowTitle(
                _(QStringLiteral("Configure %1")).arg(update->GetObjectClassDescription()));
}

void TBaseConfigForm::ApplyClick()
{
    try {
        // Starts as true, so an override of CanSave that does not touch the flag permits saving.
        bool allowed = true;
        CanSave(allowed);
        if (allowed)
            Save();
    } catch (const EConfigFormAbort&) {
    }
}

void TBaseConfigForm::OkClick()
{
    try {
        bool allowed = true;
        CanSave(allowed);
        if (!allowed)
            return;
        // The result is set after DoSave, so an abort or error raised there skips it and the user
        // can correct the input.
        DoSave();
        fModal->SetResult(mrOk);
    } catch (const EConfigFormAbort&) {
    }
}

// Runs no CanSave. Values already written by Apply stay in the object unless a descendant's
// DoCancel takes them back.
void TBaseConfigForm::CancelClick()
{
    DoCancel();
    fModal->SetResult(mrCancel);
}
