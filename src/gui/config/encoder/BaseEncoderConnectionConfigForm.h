#pragma once

// TBaseEncoderConnectionConfigForm: the base of the encoder connections' dialogs
// ("Configure Encoder Connection"). Tab "Regions": "Common" (region 0) and the region
// names the encoder carries, ticked where the connection carries the region; shown only
// when the encoder has regions. Regions the list does not show keep what they were. Tab
// "Sound Processing": the connection's own chain, edited in place. Tab "Advanced": the
// custom caption and the sample rate (empty for the encoder's). Bound
// controls (a control names the field it shows) load and save through LinkTo. Main
// thread only.

#include "gui/framework/BaseConfigForm.h"

#include "gui/widgets/LinkTo.h"

class QFormLayout;
class QLineEdit;
class QListWidget;
class QTabWidget;
class TConfigObjectListConfigPageForm;

class TBaseEncoderConnectionConfigForm : public TBaseConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();

    TBaseEncoderConnectionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QTabWidget* Pages() const { return pgcPages; }
    QListWidget* RegionList() const { return clbRegions; }
    QWidget* RegionsTab() const { return tsRegions; }
    QLineEdit* SampleRateEdit() const { return edSamplerate; }
    TConfigObjectListConfigPageForm* DSPPluginsPage() const { return fDSPPlugins; }

protected:
    void DoLoad() override;
    void DoSave() override;
    // A tab of rows; iIndex -1 appends.
    QFormLayout* AddTab(const QString& iCaption, int iIndex = -1);
    void Bind(QWidget* iControl, const QString& iKey);

    QTabWidget* pgcPages = nullptr;
    QWidget* tsRegions = nullptr;
    QListWidget* clbRegions = nullptr;
    QWidget* tsSoundProcessing = nullptr;
    TConfigObjectListConfigPageForm* fDSPPlugins = nullptr;
    QLineEdit* edCustomCaption = nullptr;
    QLineEdit* edSamplerate = nullptr;
    QList<TLinkTo> fLinks;
};
