/*
 * Builds the check list of driver options and the level meter panel for the device pages. The list
 * keeps the order of the option table, so line i stands for bit i when SetCheckedOptions fills it
 * and CheckedOptions reads it back. The panel switches between meter and note through SetLevelInfo
 * alone.
 */
#include "gui/config/audio/AudioDevicePageControls.h"

#include "gui/widgets/Peakmeter.h"

#include "gui/framework/CheckListPopupMenu.h"

#include "audio/intf/AudioSourceIntf.h"

#include "core/Translate.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

QListWidget* CreateOptionList(QWidget* iParent, const char* iName, TAudioDeviceOptions iOptions)
{
    auto* list = new QListWidget(iParent);
    list->setObjectName(QString::fromLatin1(iName));
    for (const QString& caption : AudioDeviceOptionCaptions(iOptions)) {
        auto* entry = new QListWidgetItem(caption, list);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        // Needed even for an unchecked line: Qt draws a check box only once the item has a check
        // state.
        entry->setCheckState(Qt::Unchecked);
    }
    TCheckListPopupMenu::Attach(list);
    // As tall as its lines, so that the page's free room goes below the options.
    list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    return list;
}

// Signals are blocked while the lines are set, so a handler of the list's itemChanged does not
// take loading for an edit by the user. Bits beyond the last line are ignored.
void SetCheckedOptions(QListWidget* iList, std::uint32_t iBits)
{
    const QSignalBlocker block(iList);
    for (int i = 0; i < iList->count(); ++i)
        iList->item(i)->setCheckState((iBits & (1u << i)) ? Qt::Checked : Qt::Unchecked);
}

std::uint32_t CheckedOptions(QListWidget* iList)
{
    std::uint32_t bits = 0;
    for (int i = 0; i < iList->count(); ++i)
        if (iList->item(i)->checkState() == Qt::Checked)
            bits |= 1u << i;
    return bits;
}

TAudioDeviceMeterPanel::TAudioDeviceMeterPanel(
    QWidget* iParent, const Ref<IInstanceData>& iInstance)
    : QWidget(iParent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fMeter = new TPeakmeter(this, iInstance);
    fMeter->setObjectName(QStringLiteral("Peakmeter"));
    fNote = new QLabel(_("Peakmeter is only available when the device is active."), this);
    fNote->setAlignment(Qt::AlignCenter);
    fNote->setWordWrap(true);
    layout->addWidget(fMeter);
    layout->addWidget(fNote);
    // Starts without a source, so the note is visible and the meter hidden until a page supplies
    // one.
    SetLevelInfo(nullptr);
}

// Exactly one of the two is shown. Passing null also takes the old source away from the meter.
void TAudioDeviceMeterPanel::SetLevelInfo(const Ref<ILevelInfo>& iSource)
{
    fMeter->SetLevelInfo(iSource);
    fMeter->setVisible(iSource != nullptr);
    fNote->setVisible(iSource == nullptr);
}
