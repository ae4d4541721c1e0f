#pragma once

// TBaseLogInterfaceConfigForm: the form of every item-log output that has none of its own,
// and the base of the outputs' forms, which put their settings tab in front. Tab "Filter":
// the scope and the item types the output reports; tab "Regions" (shown only when the
// instance has regions): the regions 0 to 254 by their names (region 255 keeps what it was); tab
// "Options": the delay in seconds and the output options. "DelayMilliseconds" has no control: a
// value in the configuration survives editing here. Descendants bind their controls to the output's
// keys with Bind. Main thread only.

#include "gui/framework/BaseConfigForm.h"

#include "gui/widgets/LinkTo.h"

class QFormLayout;
class QGroupBox;
class QListWidget;
class QSpinBox;
class QTabWidget;

class TBaseLogInterfaceConfigForm : public TBaseConfigForm {
    Q_OBJECT
public:
    // Supports ILogInterface.
    static const TConfigFormClass& Class();

    TBaseLogInterfaceConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QTabWidget* pcMain;
    QListWidget* clbScope;
    QListWidget* clbItemTypes;
    QWidget* tsRegions;
    QListWidget* clbRegions;
    QSpinBox* edDelay;
    QListWidget* clbOptions;

protected:
    void DoLoad() override;
    void DoSave() override;

    // A settings tab put first and shown first, with a vertical layout.
    QWidget* AddSettingsTab(const QString& iCaption, const char* iName);
    // A group on iTab holding a form layout of captioned rows.
    QFormLayout* AddGroup(QWidget* iTab, const QString& iCaption, const char* iName);
    // iControl named iName, bound to the output's key iKey, in a row of iRows.
    template <class T>
    T* Bound(QFormLayout* iRows, const QString& iCaption, const char* iName, const QString& iKey,
        T* iControl)
    {
        AddBound(iRows, iCaption, iName, iKey, iControl);
        return iControl;
    }

    // Binds iControl to the output's key iKey.
    void Bind(QWidget* iControl, const QString& iKey);

private:
    void AddBound(QFormLayout* iRows, const QString& iCaption, const char* iName,
        const QString& iKey, QWidget* iControl);

    QList<TLinkTo> fLinks;
};
