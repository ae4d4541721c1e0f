#pragma once

// TCartwallOptionsConfigPageForm: the configuration page "Cartwall\Options": the
// cartwall's options, and those of the panels' progress bar, peak meter and waveform, each
// in a check list on a tab of its own. Only the options offered are written; the others
// keep what they were. Main thread only.

#include "gui/framework/BaseConfigPageForm.h"

#include <vector>

class QListWidget;
class QTabWidget;

class TCartwallOptionsConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TCartwallOptionsConfigPageForm(
        QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);

    void SaveSettings() override;

    QTabWidget* pcOptions;
    QListWidget* clbGeneral;
    QListWidget* clbProgressBar;
    QListWidget* clbPeakmeter;
    QListWidget* clbWaveform;

protected:
    void FormCreate() override;

private:
    // One option of a list: its configuration key, caption and default.
    struct TOption {
        QString Category;
        QString Key;
        QString Caption;
        bool Default;
    };
    struct TOptionList {
        QListWidget* Box;
        std::vector<TOption> Options;
    };
    std::vector<TOptionList> fLists;
};
