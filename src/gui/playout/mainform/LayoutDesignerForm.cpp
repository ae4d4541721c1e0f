/*
 * Edits the positions, sizes, stacking and Detached flags of a set of windows, and stores them in
 * the configuration or in a separate ini file. AddControl fills two parallel lists, the positions
 * and the visible names, and the current row picks the window that the fields show. Edits in the
 * fields change the real window at once, and drags of the handles come back through callbacks that
 * refresh the fields. fChanged records unsaved work for SaveConfirmation, and fRefreshing keeps a
 * refresh of the fields from being taken for an edit.
 */
#include "gui/playout/mainform/LayoutDesignerForm.h"

#include "gui/playout/mainform/ControlPosition.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/ScreenObjectLayout.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/MemIniFile.h"
#include "core/StringsAdapter.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString kDesignedLayout = QStringLiteral("layout");
// The order matches the value arrays in WritePositions and ReadPosition, which pair key and value
// by index.
const char* const kKeys[] = { "Left", "Top", "Width", "Height", "ZOrder" };

// The base form is given a pointer to this, so it is a static that outlives the forms.
const TFormClass& DesignerClass()
{
    static const TFormClass c = [] {
        TFormClass f;
        f.ID = QStringLiteral("TLayoutDesignerForm");
        f.Description = QStringLiteral("Layout Designer");
        return f;
    }();
    return c;
}

QString ListText(const QString& iName, QWidget* iControl)
{
    const QString caption = iControl->windowTitle();
    return caption.isEmpty() ? iName : QStringLiteral("%1 - %2").arg(iName, caption);
}

} // namespace

TLayoutDesignerForm::TLayoutDesignerForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, QWidget* iHandleParent)
    : TBaseInstanceForm(iOwner, iInstance, &DesignerClass())
    , fConfig(iInstance->GetConfig())
    , fHandleParent(iHandleParent)
{
    setObjectName(QStringLiteral("LayoutDesignerForm"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowMinMaxButtonsHint);
    setWindowTitle(_("Layout Designer"));
    auto* layout = new QHBoxLayout(this);
    auto* objects = new QGroupBox(_("Objects"), this);
    objects->setObjectName(QStringLiteral("gbObjects"));
    auto* objectsLayout = new QVBoxLayout(objects);
    fObjects = new QListWidget(objects);
    fObjects->setObjectName(QStringLiteral("lbObjects"));
    objectsLayout->addWidget(fObjects);
    layout->addWidget(objects, 1);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    auto* position = new QGroupBox(_("Position and Size"), panel);
    position->setObjectName(QStringLiteral("gbPosition"));
    auto* form = new QFormLayout(position);
    // The index of a field here is the field number in EditChanged and the place of its value in
    // RefreshFields.
    const char* names[] = { "edLeft", "edTop", "edWidth", "edHeight", "edZOrder" };
    const char* labels[] = { "Left:", "Top:", "Width:", "Height:", "Z-Order:" };
    for (int i = 0; i < 5; ++i) {
        auto* edit = fEdits[i] = new QSpinBox(position);
        edit->setObjectName(QString::fromLatin1(names[i]));
        // A spin box clamps what it is given: a window at x = -20 shows 0. The window itself stays
        // at -20 until someone edits the field.
        edit->setRange(0, i == 4 ? 1024 : 5000);
        // Reports a typed number only once it is complete; otherwise typing 150 as a width would
        // first size the window to 1, then to 15.
        edit->setKeyboardTracking(false);
        form->addRow(_(labels[i]), edit);
        connect(edit, &QSpinBox::valueChanged, this, [this, i](int v) { EditChanged(i, v); });
    }
    fDetach = new QCheckBox(_("Detach (requires restart)"), position);
    fDetach->setObjectName(QStringLiteral("cbDetach"));
    form->addRow(fDetach);
    // clicked comes only from the user, so the setChecked in RefreshFields does not end up here.
    connect(fDetach, &QCheckBox::clicked, this, [this](bool iOn) {
        if (TControlPosition* p = Selected())
            p->SetDetached(iOn);
    });
    panelLayout->addWidget(position);
    // The references captured here are used only while the constructor runs; the click handlers
    // passed in must not depend on its locals by reference.
    const auto button = [&](const char* iName, const char* iCaption, auto iClick) {
        auto* b = new QPushButton(_(iCaption), panel);
        b->setObjectName(QString::fromLatin1(iName));
        connect(b, &QPushButton::clicked, this, iClick);
        panelLayout->addWidget(b);
    };
    const QString question = _("Do you want to save the layout into layout.ini?");
    button("btnSave", "Save layout", [this, question] {
        if (ConfirmOKCancel(question, true))
            SaveLayout();
    });
    button("btnDiscard", "Discard layout", [this] {
        if (ConfirmYesNo(
                _("Do you want discard the layout and load the current layout.ini file?"), false))
            DiscardLayout();
    });
    button("btnAutoLayout", "Automatic layout", [this] {
        if (!ConfirmYesNo(_("Do you want discard the current layout and switch to automatic "
                            "layout? This will delete your layout.ini file."),
                false))
            return;
        SwitchToAutomaticLayout();
        ShowInformation(_("Layout file has been deleted. Restart %1 to enable automatic layout.")
                            .arg(QStringLiteral("K&V STROVEL")));
    });
    button("btnExport", "Export...", [this] {
        TFileDialogRequest request;
        request.Save = true;
        request.Title = _("Export Layout");
        request.Filter = _("Configuration files (*.ini)") + QStringLiteral("|*.ini");
        request.DefaultSuffix = QStringLiteral("ini");
        const TFileDialogResult answer = RunFileDialog(request);
        if (answer.Accepted && !answer.Files.isEmpty())
            ExportLayout(answer.Files.front());
    });
    button("btnImport", "Import...", [this] {
        TFileDialogRequest request;
        request.Title = _("Import Layout");
        request.Filter = _("Configuration files (*.ini)") + QStringLiteral("|*.ini|")
            + _("Any file (*.*)") + QStringLiteral("|*.*");
        const TFileDialogResult answer = RunFileDialog(request);
        if (answer.Accepted && !answer.Files.isEmpty())
            ImportLayout(answer.Files.front());
    });
    fResizing = new QCheckBox(_("Enable mouse resizing"), panel);
    fResizing->setObjectName(QStringLiteral("cbResizing"));
    fResizing->setChecked(fConfig->ReadOnOff(QStringLiteral("preferences"),
        QStringLiteral("LayoutDesigner"), QStringLiteral("MouseResizing"), true));
    connect(fResizing, &QCheckBox::clicked, this, [this] { ApplyResizing(); });
    panelLayout->addWidget(fResizing);
    panelLayout->addStretch(1);
    layout->addWidget(panel);
    connect(fObjects, &QListWidget::currentRowChanged, this, [this] { RefreshFields(); });
    resize(460, 360);
}

TLayoutDesignerForm::~TLayoutDesignerForm()
{
    // The check box is a child widget and is destroyed only by the base class, so it can still be
    // read here.
    fConfig->WriteOnOff(QStringLiteral("preferences"), QStringLiteral("LayoutDesigner"),
        QStringLiteral("MouseResizing"), fResizing->isChecked());
    // Takes the handles off the handle parent while this form's own widgets still exist.
    fPositions.clear();
}

void TLayoutDesignerForm::closeEvent(QCloseEvent* iEvent)
{
    // It goes with the main window.
    iEvent->ignore();
}

// Adds one window at the same index in fPositions and in the list widget. Selected and Select
// depend on that match, so the two must change together.
void TLayoutDesignerForm::AddControl(
    const QString& iName, QWidget* iControl, bool iDetached, int iZOrder)
{
    auto position = std::make_unique<TControlPosition>(iName, iDetached, fHandleParent, iControl);
    TControlPosition* p = position.get();
    p->SetZOrder(iZOrder);
    // A drag has already moved the window when this is called, so only the fields and the changed
    // mark are left to update.
    p->OnResize = [this](TControlPosition*) {
        fChanged = true;
        RefreshFields();
    };
    p->OnSelect = [this](TControlPosition* iPosition) {
        // Looks the row up by pointer at the time of the click, because later insertions shift the
        // rows.
        for (std::size_t i = 0; i < fPositions.size(); ++i)
            if (fPositions[i].get() == iPosition)
                Select(int(i));
    };
    std::size_t at = 0;
    // Goes past equal names too, so a second window of the same name lands after the first.
    while (at < fPositions.size() && CompareTextNatural(fPositions[at]->Section(), iName) <= 0)
        ++at;
    fPositions.insert(fPositions.begin() + std::ptrdiff_t(at), std::move(position));
    fObjects->insertItem(int(at), ListText(iName, iControl));
    // Does nothing for a window that was detached at start, as it has no handles.
    p->SetVisible(fResizing->isChecked());
}

// Null when no row is current (row -1) or when the row has no position behind it.
TControlPosition* TLayoutDesignerForm::Selected() const
{
    const int row = fObjects->currentRow();
    return row >= 0 && std::size_t(row) < fPositions.size() ? fPositions[std::size_t(row)].get()
                                                            : nullptr;
}

void TLayoutDesignerForm::Select(int iRow)
{
    fObjects->setCurrentRow(iRow);
    // The list signals only a change of row, so selecting the current row again would not refresh
    // without this call.
    RefreshFields();
}

void TLayoutDesignerForm::RefreshFields()
{
    TControlPosition* selected = Selected();
    // Runs before the check for a selection, so that with nothing selected all handles turn black.
    for (const std::unique_ptr<TControlPosition>& p : fPositions)
        p->SetActive(p.get() == selected);
    if (!selected)
        return;
    // Each setValue below can signal a change. Without this flag EditChanged would write a clamped
    // value back to the window and mark the layout as changed although nobody edited it.
    fRefreshing = true;
    const QRect r = selected->Control()->geometry();
    const int values[] = { r.x(), r.y(), r.width(), r.height(), selected->ZOrder() };
    for (int i = 0; i < 5; ++i)
        fEdits[i]->setValue(values[i]);
    fDetach->setChecked(selected->Detached());
    fRefreshing = false;
}

void TLayoutDesignerForm::EditChanged(int iField, int iValue)
{
    TControlPosition* p = Selected();
    if (fRefreshing || !p)
        return;
    if (iField == 4) {
        // A new order number has no effect on the screen until the whole set is stacked again.
        p->SetZOrder(iValue);
        ZOrderChanged();
    } else {
        QRect r = p->Control()->geometry();
        switch (iField) {
        case 0:
            // Moving the left or top edge keeps the size, while the width and height cases keep
            // the left top corner. From x = 10 and width 200, a Left of 50 gives 50 and 200.
            r.moveLeft(iValue);
            break;
        case 1:
            r.moveTop(iValue);
            break;
        case 2:
            r.setWidth(iValue);
            break;
        default:
            r.setHeight(iValue);
            break;
        }
        p->Control()->setGeometry(r);
        // Setting the geometry from here does not pass through a drag, so the handles have to be
        // moved explicitly.
        p->PositionNodes();
    }
    fChanged = true;
}

void TLayoutDesignerForm::ApplyResizing()
{
    for (const std::unique_ptr<TControlPosition>& p : fPositions)
        p->SetVisible(fResizing->isChecked());
}

void TLayoutDesignerForm::ZOrderChanged()
{
    QList<QPair<QWidget*, int>> order;
    for (const std::unique_ptr<TControlPosition>& p : fPositions) {
        order.append({ p->Control(), p->ZOrder() });
        // Handles take the order number of their window, so both are stacked by the same value; a
        // window without handles adds only itself.
        for (int i = 0; i < TControlPosition::kNodeCount; ++i)
            if (QWidget* node = p->GetResizeNode(i))
                order.append({ node, p->ZOrder() });
    }
    ApplyZOrder(order);
    for (const std::unique_ptr<TControlPosition>& p : fPositions)
        p->PositionNodes();
}

// The one place that decides which keys a layout has; SaveLayout and ExportLayout differ only in
// where iWrite puts them. The geometry is read from the live windows, so edits not yet saved are
// included.
void TLayoutDesignerForm::WritePositions(const std::function<void(
        const QString& iSection, const QString& iKey, const QString& iValue)>& iWrite) const
{
    for (const std::unique_ptr<TControlPosition>& p : fPositions) {
        const QRect r = p->Control()->geometry();
        const int values[] = { r.x(), r.y(), r.width(), r.height(), p->ZOrder() };
        for (int i = 0; i < 5; ++i)
            iWrite(p->Section(), QString::fromLatin1(kKeys[i]), QString::number(values[i]));
        iWrite(p->Section(), QStringLiteral("Detached"), OnOffToStr(p->Detached()));
    }
}

void TLayoutDesignerForm::SaveLayout()
{
    WritePositions([this](const QString& iSection, const QString& iKey, const QString& iValue) {
        fConfig->WriteString(kDesignedLayout, iSection, iKey, iValue);
    });
    // Flushed once after all the sections are written, and only then is the work marked as saved.
    fConfig->Flush();
    fChanged = false;
}

// Returns false only when the question is cancelled, which tells the caller not to go on. After a
// No the changed mark stays set, so another call asks again.
bool TLayoutDesignerForm::SaveConfirmation()
{
    if (!fChanged)
        return true;
    switch (ConfirmYesNoCancel(_("Do you want to save the layout into layout.ini?"))) {
    case QMessageBox::Yes:
        SaveLayout();
        return true;
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

// Sets one window from stored text. A key that is missing or not a number keeps the window's
// current value, except ZOrder, which falls back to iIndex. With only Left=40 stored, a window at
// (10, 20) sized 300 x 200 goes to (40, 20) and keeps its size.
void TLayoutDesignerForm::ReadPosition(TControlPosition& ioPosition, int iIndex,
    const std::function<QString(const QString& iKey)>& iRead)
{
    const QRect r = ioPosition.Control()->geometry();
    const int current[] = { r.x(), r.y(), r.width(), r.height(), iIndex };
    int values[5];
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        const int v = iRead(QString::fromLatin1(kKeys[i])).toInt(&ok);
        values[i] = ok ? v : current[i];
    }
    ioPosition.Control()->setGeometry(values[0], values[1], values[2], values[3]);
    ioPosition.SetZOrder(values[4]);
    ioPosition.SetDetached(StrToBoolDef(iRead(QStringLiteral("Detached")), ioPosition.Detached()));
    ioPosition.PositionNodes();
}

// Reads each window back from the configuration as it stands there, so a window without stored
// values stays where it is.
void TLayoutDesignerForm::DiscardLayout()
{
    for (std::size_t i = 0; i < fPositions.size(); ++i) {
        TControlPosition& p = *fPositions[i];
        ReadPosition(p, int(i), [&](const QString& iKey) {
            return fConfig->ReadString(kDesignedLayout, p.Section(), iKey, QString());
        });
    }
    fChanged = false;
    // Stacking compares the windows with one another, so it waits until every order number has
    // been read.
    ZOrderChanged();
    RefreshFields();
}

void TLayoutDesignerForm::SwitchToAutomaticLayout()
{
    fConfig->EraseCategory(kDesignedLayout);
    // Unsaved edits are dropped as well; otherwise SaveConfirmation would offer to write the
    // erased layout back.
    fChanged = false;
}

// Builds the file in memory and writes it in one go. The configuration and the changed mark are
// left alone, so an export does not count as a save.
void TLayoutDesignerForm::ExportLayout(const QString& iFileName)
{
    TMemIniFile file;
    WritePositions([&file](const QString& iSection, const QString& iKey, const QString& iValue) {
        file.WriteString(iSection, iKey, iValue);
    });
    try {
        TMemIniFile::SaveBytesToFile(iFileName, file.GetBytes());
    } catch (const Exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
}

void TLayoutDesignerForm::ImportLayout(const QString& iFileName)
{
    std::unique_ptr<TMemIniFile> file;
    try {
        file = std::make_unique<TMemIniFile>(iFileName);
    } catch (const Exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
        // A file that cannot be loaded leaves the windows and the changed mark as they were.
        return;
    }
    for (std::size_t i = 0; i < fPositions.size(); ++i) {
        TControlPosition& p = *fPositions[i];
        // A window the file does not mention keeps its position, flag and order number. Without
        // this check ReadPosition would replace its order number with the list index.
        if (!file->SectionExists(p.Section()))
            continue;
        ReadPosition(p, int(i),
            [&](const QString& iKey) { return file->ReadString(p.Section(), iKey, QString()); });
    }
    // An import only moves the windows; it reaches the configuration with the next SaveLayout, so
    // it counts as unsaved work.
    fChanged = true;
    ZOrderChanged();
    RefreshFields();
}
