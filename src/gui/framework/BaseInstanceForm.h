#pragma once

// TBaseInstanceForm: the root of every window that belongs to the central instance. It
// gives each window the instance, a translation of all its texts, a random 64-bit object
// ID, a message queue of its own served on the main thread, and skin handling: the queue
// observes the skin manager, and DoLoadSkin runs at the first show and on every
// "SKIN_CHANGE". A window whose class names a preferences section keeps its placement
// across runs (saved when the window is destroyed, restored at its first show).
//
// A window class is described by a TFormClass (identity for the class factory, the
// preferences section, the parent class and how to create a window), which
// TBaseInstanceFormAdapter hands to the factory. Main thread only.

#include "gui/framework/SkinManagerIntf.h"

#include "core/InstanceObjectIntf.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class IBaseMessage;
class IInstanceData;
class TBaseInstanceForm;
class TVCLMessageQueue;

struct TFormClass {
    QString ID;
    QStringList OtherIDs;
    QString Description;
    QString TypeDescription;
    QString Category;
    std::int32_t Priority = 0;
    QString Color;
    // The placement section; empty: that of the nearest ancestor that has one.
    QString PreferencesSection;
    const TFormClass* Parent = nullptr;
    std::function<TBaseInstanceForm*(QWidget* iOwner, const Ref<IInstanceData>& iInstance)> Create;

    QString EffectivePreferencesSection() const;
};

class TBaseInstanceForm : public QWidget {
    Q_OBJECT
public:
    // Takes the skin manager first (raises "Module not found" without the core GUI
    // module), then sets up the queue. iClass may be null for a window of no class.
    TBaseInstanceForm(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TFormClass* iClass = nullptr);
    // Stops message delivery, then saves the placement.
    ~TBaseInstanceForm() override;

    const TFormClass* FormClass() const { return fClass; }
    const Ref<IInstanceData>& Instance() const { return fInstance; }
    const Ref<ISkinManager>& SkinManager() const { return fSkinManager; }
    TObjectID ObjectID() const { return fObjectID; }
    // A message of that type with this window as sender, to every queue subscribed to it.
    void BroadcastFormMessage(const QString& iMessageType);
    // Translates every text of the window (done once by the adapter after creation, and at
    // the first show when not done yet).
    void TranslateTexts();

protected:
    // "SKIN_CHANGE": DoLoadSkin, then SkinChanged; every other message is ignored.
    virtual void HandleMessage(const Ref<IBaseMessage>& iMessage);
    // From the class's preferences section; nothing without one.
    virtual void RestorePlacement();
    virtual void DoLoadSkin() { }
    virtual void SkinChanged() { }
    // Broadcasts iShown each time the window is shown and iHidden each time it is hidden
    // (BroadcastFormMessage), so that background scripts hear it; none by default.
    void AnnounceShowAndHide(const QString& iShown, const QString& iHidden);
    void showEvent(QShowEvent* iEvent) override;
    void hideEvent(QHideEvent* iEvent) override;
    TVCLMessageQueue* MessageQueue() const { return fMessageQueue; }

private:
    Ref<IInstanceData> fInstance;
    const TFormClass* fClass;
    Ref<ISkinManager> fSkinManager;
    bool fFirstFormShow = true;
    bool fTranslated = false;
    TVCLMessageQueue* fMessageQueue = nullptr;
    TObjectID fObjectID = 0;
    QString fShownMessage;
    QString fHiddenMessage;
};

// The factory's view of a window class.
class IInstanceFormAdapter : public virtual IFactoryClass {
public:
    static constexpr TGUID IID = TGUID::FromString("{4F2C8E61-0B7A-4D93-A5E4-1C6B9D2F7A38}");

    virtual TBaseInstanceForm* CreateForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance) = 0;
};

Ref<IInstanceFormAdapter> CreateFormAdapter(const TFormClass& iClass);

// A new window, owned by the caller, of the highest-priority class the instance's factory
// files under iKind (oClassID: that class's identifier); none without a factory or a class.
// Raises "%1 is no window class" for a class that makes no window.
TBaseInstanceForm* CreateFormOfKind(const TGUID& iKind, QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, QString* oClassID = nullptr);
