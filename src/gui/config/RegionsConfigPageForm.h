#pragma once

// TRegionsConfigPageForm: the page "Regionalization": how many regions playout uses and
// the names of the regions, one per line. Saving rewrites the count and the names in the
// main configuration's section "Regions" ("ActiveCount", then "Item1" ... one per line,
// empty lines included): every older count and name key goes first, so a removed name
// leaves no key behind, while the section's other keys (the mapping) stay. Not offered
// while the program runs. Main thread only.

#include "gui/framework/BaseConfigPageForm.h"

class IConfiguration;
class QPlainTextEdit;
class QSpinBox;

class TRegionsConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TRegionsConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);

    void SaveSettings() override;

    // The section as SaveSettings writes it.
    static void WriteRegions(
        const Ref<IConfiguration>& iConfig, int iActiveCount, const QStringList& iNames);

    QSpinBox* edActiveRegionCount;
    QPlainTextEdit* memRegions;

protected:
    void FormCreate() override;
};
