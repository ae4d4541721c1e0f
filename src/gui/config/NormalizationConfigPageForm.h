#pragma once

// TNormalizationConfigPageForm: the page "Miscellaneous\Normalization", also offered
// while the program runs: the normalization method and a target level per level type,
// each an edit with up and down arrows, on a TNormalizationConfigPresenter. Main thread.

#include "gui/framework/BaseConfigPageForm.h"

#include <array>
#include <memory>

class QComboBox;
class QLineEdit;
class QToolButton;
class TNormalizationConfigPresenter;

class TNormalizationConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TNormalizationConfigPageForm(
        QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TNormalizationConfigPageForm() override;

    void SaveSettings() override;
    // The arrows of a level: one step up (1) or down (-1).
    void StepLevel(int iLevel, int iDirection);

    TNormalizationConfigPresenter& Presenter() { return *fPresenter; }

    QComboBox* cbNormalizationMethod;
    std::array<QLineEdit*, 3> edLevels {};
    std::array<QToolButton*, 3> btnUp {};
    std::array<QToolButton*, 3> btnDown {};

private:
    std::unique_ptr<TNormalizationConfigPresenter> fPresenter;
};
