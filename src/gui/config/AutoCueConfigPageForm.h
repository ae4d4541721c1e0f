#pragma once

// TAutoCueConfigPageForm: the page "Miscellaneous\Auto Cue", also offered while the
// program runs: which cue positions new items get automatically and at which levels, and
// the longest time between fade out and cue out, on a TAutoCueConfigPresenter. Main
// thread only.

#include "gui/framework/BaseConfigPageForm.h"

#include <memory>

class QCheckBox;
class QSpinBox;
class TAutoCueConfigPresenter;

class TAutoCueConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TAutoCueConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TAutoCueConfigPageForm() override;

    void SaveSettings() override;

    QCheckBox* cbCueIn;
    QSpinBox* edCueIn;
    QCheckBox* cbFadeOut;
    QSpinBox* edFadeOut;
    QCheckBox* cbCueOut;
    QSpinBox* edCueOut;
    QCheckBox* cbMaxFadeLength;
    QSpinBox* edMaxFadeLength;

private:
    std::unique_ptr<TAutoCueConfigPresenter> fPresenter;
};
