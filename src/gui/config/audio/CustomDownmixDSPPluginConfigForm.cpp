/*
 * Shows the downmix matrix as a grid of check marks and passes each change on to the plugin.
 * DoLoad takes the plugin's matrix into two copies: Toggle changes fCurrentMatrix and sends it
 * whole, while fOriginalMatrix stays as loaded so that DoCancel can restore it. The grid is only a
 * display; the marks are always drawn from fCurrentMatrix and never read back.
 */
#include "gui/config/audio/CustomDownmixDSPPluginConfigForm.h"

#include "core/Translate.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Used both as the grid size and as the bound for indexing TDownmixMatrix, so it must not exceed
// either dimension of that type.
constexpr int kChannels = 30;
} // namespace

const TConfigFormClass& TCustomDownmixDSPPluginConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TCustomDownmixDSPPluginConfigForm>(
        "TCustomDownmixDSPPluginConfigForm", TBaseBassDSPPluginConfigForm::Class(),
        { ICustomDownmixDSPPlugin::IID }, "Sound Processing Configuration");
    return sClass;
}

TCustomDownmixDSPPluginConfigForm::TCustomDownmixDSPPluginConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseBassDSPPluginConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    vstMatrix = new QTableWidget(kChannels, kChannels, tsSettings);
    vstMatrix->setObjectName(QStringLiteral("vstMatrix"));
    // Cell text must not be editable, since typed text would never reach the matrix.
    vstMatrix->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vstMatrix->setSelectionMode(QAbstractItemView::SingleSelection);
    vstMatrix->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vstMatrix->horizontalHeader()->setDefaultSectionSize(24);
    vstMatrix->verticalHeader()->setFixedWidth(32);
    vstMatrix->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    vstMatrix->setToolTip(_("Rows are output channels, columns input channels"));
    QStringList captions;
    // Captions count from 1 while rows and columns count from 0: the cell at row 0, column 1 sits
    // under captions 1 and 2 and feeds input 2 into output 1.
    for (int c = 1; c <= kChannels; ++c)
        captions << QString::number(c);
    vstMatrix->setHorizontalHeaderLabels(captions);
    vstMatrix->setVerticalHeaderLabels(captions);
    for (int r = 0; r < kChannels; ++r)
        for (int c = 0; c < kChannels; ++c) {
            // Every cell needs its item up front, because ShowCell skips a cell without one. The
            // table takes ownership in setItem.
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            vstMatrix->setItem(r, c, item);
        }
    SettingsLayout()->addWidget(vstMatrix, 1);
    connect(vstMatrix, &QTableWidget::cellClicked, this,
        [this](int iRow, int iColumn) { Toggle(iRow, iColumn); });
    vstMatrix->installEventFilter(this);
    resize(820, 640);
}

void TCustomDownmixDSPPluginConfigForm::DoLoad()
{
    // The base class loads first; then both copies are set before any cell is drawn, as ShowCell
    // reads fCurrentMatrix.
    TBaseBassDSPPluginConfigForm::DoLoad();
    if (const Ref<ICustomDownmixDSPPlugin> plugin
        = Supports<ICustomDownmixDSPPlugin>(EditedObject()))
        fOriginalMatrix = plugin->GetMatrix();
    fCurrentMatrix = fOriginalMatrix;
    for (int r = 0; r < kChannels; ++r)
        for (int c = 0; c < kChannels; ++c)
            ShowCell(r, c);
}

void TCustomDownmixDSPPluginConfigForm::ShowCell(int iRow, int iColumn)
{
    QTableWidgetItem* item = vstMatrix->item(iRow, iColumn);
    if (!item)
        return;
    // A mark both modes draw with the text colour.
    item->setText(fCurrentMatrix[static_cast<std::size_t>(iRow)][static_cast<std::size_t>(iColumn)]
            ? QStringLiteral("\u2714")
            : QString());
}

void TCustomDownmixDSPPluginConfigForm::Toggle(int iRow, int iColumn)
{
    // Space can arrive while no cell is current, when Qt reports row and column as -1.
    if (iRow < 0 || iRow >= kChannels || iColumn < 0 || iColumn >= kChannels)
        return;
    // A reference, so the flip changes fCurrentMatrix itself, which is then sent to the plugin.
    bool& cell = fCurrentMatrix[static_cast<std::size_t>(iRow)][static_cast<std::size_t>(iColumn)];
    cell = !cell;
    if (const Ref<ICustomDownmixDSPPlugin> plugin
        = Supports<ICustomDownmixDSPPlugin>(EditedObject()))
        plugin->SetMatrix(fCurrentMatrix);
    ShowCell(iRow, iColumn);
}

void TCustomDownmixDSPPluginConfigForm::DoCancel()
{
    TBaseBassDSPPluginConfigForm::DoCancel();
    // The plugin already holds the toggled matrix, so closing the dialog alone would not undo the
    // changes.
    if (const Ref<ICustomDownmixDSPPlugin> plugin
        = Supports<ICustomDownmixDSPPlugin>(EditedObject()))
        plugin->SetMatrix(fOriginalMatrix);
}

bool TCustomDownmixDSPPluginConfigForm::eventFilter(QObject* iWatched, QEvent* iEvent)
{
    if (iWatched == vstMatrix && iEvent->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(iEvent)->key() == Qt::Key_Space) {
        Toggle(vstMatrix->currentRow(), vstMatrix->currentColumn());
        // Returning true consumes the key, so the table does not also act on Space; other events
        // go on to the base class.
        return true;
    }
    return TBaseBassDSPPluginConfigForm::eventFilter(iWatched, iEvent);
}
