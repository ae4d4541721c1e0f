/*
 * Builds one control per standard attribute, spreads a set of name/value lines over those controls
 * and a two-column grid, and collects them again. BuildControls fixes each row's height and
 * vertical place once; LayoutControls sets the horizontal places again when the available width
 * changes. ShowControlValue and ControlValue are the two directions between text and control, and
 * both cast according to Kind, so they must agree with the control types that BuildControls
 * creates. SetValues goes through Clear, and showing a value also records what its control then
 * displays, which GetValues uses to tell touched values from untouched ones.
 */
#include "gui/framework/EditAttributesForm.h"

#include "gui/framework/CheckedDateTimeEdit.h"
#include "gui/framework/GuiThreadWait.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/ModalState.h"
#include "gui/framework/SelectSingleItemForm.h"
#include "gui/framework/TrackIDSearch.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kAttributesPreferences = QStringLiteral("preferences");
const QString kAttributesSection = QStringLiteral("EditAttributesForm");
const QString kAttributesPanelWidth = QStringLiteral("PanelWidth");
constexpr int kAttributesDesignWidth = 380;
constexpr int kAttributesFixedWidth = 100;
constexpr int kAttributesSecondWidth = 80;
constexpr int kAttributesMemoHeight = 100;
constexpr int kAttributesRowHeight = 21;
constexpr int kAttributesDropDownRows = 24;

// Gives null for a control of another type, and callers use the result unchecked, so call it only
// for the date, time and date-time kinds.
TCheckedDateTimeEdit* CheckedPicker(QWidget* iControl)
{
    return qobject_cast<TCheckedDateTimeEdit*>(iControl);
}

} // namespace

TEditAttributesForm::TEditAttributesForm(QWidget* iOwner,
    const Ref<IStandardAttributeList>& iStandardAttributes, const Ref<IInstanceData>& iInstance)
    : TBaseInstanceForm(iOwner, iInstance)
    , fStandardAttributes(iStandardAttributes)
{
    setWindowTitle(QStringLiteral("Edit Attributes"));
    auto* layout = new QVBoxLayout(this);
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    layout->addWidget(Splitter1, 1);

    gbStandard = new QGroupBox(QStringLiteral("Standard Attributes"), Splitter1);
    gbStandard->setObjectName(QStringLiteral("gbStandard"));
    auto* standard = new QVBoxLayout(gbStandard);
    sbStandardAttributes = new QScrollArea(gbStandard);
    sbStandardAttributes->setObjectName(QStringLiteral("sbStandardAttributes"));
    sbStandardAttributes->setFrameShape(QFrame::NoFrame);
    sbStandardAttributes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area leaves the panel's size alone; LayoutControls sets its width by hand, and
    // the filter on the viewport tells it about size changes.
    sbStandardAttributes->setWidgetResizable(false);
    pnlAttributes = new QWidget;
    pnlAttributes->setObjectName(QStringLiteral("pnlAttributes"));
    sbStandardAttributes->setWidget(pnlAttributes);
    sbStandardAttributes->viewport()->installEventFilter(this);
    standard->addWidget(sbStandardAttributes);
    Splitter1->addWidget(gbStandard);

    gbOther = new QGroupBox(QStringLiteral("Other Attributes"), Splitter1);
    gbOther->setObjectName(QStringLiteral("gbOther"));
    auto* other = new QVBoxLayout(gbOther);
    vleOtherAttributes = new QTableWidget(0, 2, gbOther);
    vleOtherAttributes->setObjectName(QStringLiteral("vleOtherAttributes"));
    vleOtherAttributes->setHorizontalHeaderLabels(
        { QStringLiteral("Name"), QStringLiteral("Value") });
    vleOtherAttributes->horizontalHeader()->setStretchLastSection(true);
    vleOtherAttributes->verticalHeader()->hide();
    vleOtherAttributes->setTabKeyNavigation(true);
    vleOtherAttributes->installEventFilter(this);
    // Typing into the blank last row makes it a real row, and this handler then appends the next
    // blank one.
    connect(vleOtherAttributes, &QTableWidget::cellChanged, this,
        [this](int, int) { KeepAnEmptyOtherRow(); });
    other->addWidget(vleOtherAttributes);
    Splitter1->addWidget(gbOther);
    Splitter1->setStretchFactor(1, 1);
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] { LayoutControls(); });

    fButtonsPanel = new QWidget(this);
    fButtonsPanel->setObjectName(QStringLiteral("pnlButtons"));
    auto* buttons = new QHBoxLayout(fButtonsPanel);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), fButtonsPanel);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), fButtonsPanel);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addWidget(fButtonsPanel);

    fModal = new TModalState(this);
    connect(btnOK, &QPushButton::clicked, this, [this] { fModal->SetResult(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { fModal->SetResult(mrCancel); });

    // The controls must exist before Clear, which shows an empty value in each and records the
    // result. From then on GetValues can be called without SetValues, and an untouched control
    // yields its empty value, not whatever a new control happens to display.
    BuildControls();
    Clear();
    resize(760, 460);
}

TEditAttributesForm::~TEditAttributesForm()
{
    // A form that was never shown has no meaningful group width, so it leaves the stored one as it
    // is.
    if (!fWidthRestored)
        return;
    if (const Ref<IConfiguration> config = Instance()->GetConfig())
        config->WriteInteger(
            kAttributesPreferences, kAttributesSection, kAttributesPanelWidth, gbStandard->width());
}

void TEditAttributesForm::BuildControls()
{
    const std::int32_t count = fStandardAttributes ? fStandardAttributes->GetCount() : 0;
    // With no attributes fAttributes stays empty, so the loops and LayoutControls have nothing to
    // do and only the grid is usable.
    if (count == 0) {
        sbStandardAttributes->hide();
        lblNoAttributes = new QLabel(
            QStringLiteral("No standard attributes have been defined in the configuration."),
            gbStandard);
        lblNoAttributes->setObjectName(QStringLiteral("lblNoAttributes"));
        lblNoAttributes->setWordWrap(true);
        lblNoAttributes->setAlignment(Qt::AlignCenter);
        gbStandard->layout()->addWidget(lblNoAttributes);
        return;
    }
    // y is the top of the current row and grows by the row's height plus the gap: a first row at 8
    // that is 21 high puts the second at 8 + 21 + 8 = 37.
    int y = kRowGap;
    for (std::int32_t i = 0; i < count; ++i) {
        const Ref<IStandardAttribute> attribute = fStandardAttributes->GetItem(i);
        TAttributeInfo info;
        info.Name = attribute->GetName();
        info.Kind = attribute->GetKind();
        if (const Ref<IStrings> values = attribute->GetValues())
            info.Values = values->ToStringArray();
        info.NameLabel = new QLabel(info.Name + QLatin1Char(':'), pnlAttributes);
        info.NameLabel->setObjectName(QStringLiteral("lblAttribute%1").arg(i));
        int height = kAttributesRowHeight;
        int top = y;
        switch (info.Kind) {
        case akDropDown:
        case akDropDownList: {
            auto* combo = new QComboBox(pnlAttributes);
            combo->setEditable(info.Kind == akDropDown);
            // A box that cannot be edited needs a blank entry to show "no value"; ShowControlValue
            // relies on it being at index 0.
            if (info.Kind == akDropDownList)
                combo->addItem(QString());
            combo->addItems(info.Values);
            combo->setMaxVisibleItems(kAttributesDropDownRows);
            info.EditControl = combo;
            break;
        }
        case akMultiLine: {
            auto* memo = new QPlainTextEdit(pnlAttributes);
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            memo->setFixedHeight(kAttributesMemoHeight);
            height = kAttributesMemoHeight;
            info.EditControl = memo;
            break;
        }
        case akCheck:
            // Only as wide as its box: a click beside it would not tick it.
            info.EditControl = new QCheckBox(pnlAttributes);
            info.FixedWidth = true;
            top = y + 2;
            break;
        // A time attribute gets a time picker, the other two a date picker; date-time adds a plain
        // time edit beside it. The checked state is kept by the first control alone.
        case akDate:
        case akTime:
        case akDateTime:
            info.EditControl = new TCheckedDateTimeEdit(pnlAttributes,
                info.Kind == akTime ? TCheckedDateTimeEdit::cmTime : TCheckedDateTimeEdit::cmDate);
            info.FixedWidth = true;
            if (info.Kind == akDateTime) {
                auto* time = new QTimeEdit(pnlAttributes);
                time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
                info.EditControl2 = time;
            }
            break;
        case akITunesTrackID: {
            info.EditControl = new QLineEdit(pnlAttributes);
            info.FixedWidth = true;
            auto* search = new QPushButton(QStringLiteral("Search..."), pnlAttributes);
            search->setProperty("AttributeIndex", static_cast<int>(fAttributes.size()));
            // The handler captures an index, not a pointer: info is a local that is moved into
            // fAttributes below, and the vector may relocate its elements as it grows. The size
            // before push_back is the index this attribute will get.
            const std::size_t index = fAttributes.size();
            connect(search, &QPushButton::clicked, this, [this, index] { SearchTrackID(index); });
            info.EditControl2 = search;
            break;
        }
        default:
            info.EditControl = new QLineEdit(pnlAttributes);
            break;
        }
        info.EditControl->setObjectName(QStringLiteral("edAttribute%1").arg(i));
        // Taller than the design's row where the style's controls need it, so nothing is cut.
        height = std::max(height, info.EditControl->sizeHint().height());
        if (info.FixedWidth) {
            const int width = info.Kind == akCheck
                ? info.EditControl->sizeHint().width()
                : std::max(kAttributesFixedWidth, info.EditControl->sizeHint().width());
            info.EditControl->resize(width, height);
            // The offset is counted from the first control's left edge. A width of 100 gives
            // max(108, 108) = 108; a style that needs 130 gives 138, so the second control never
            // overlaps the first.
            info.EditControl2Offset = std::max(kSecondControlOffset, width + kRowGap);
        } else {
            info.EditControl->resize(info.EditControl->width(), height);
        }
        if (info.EditControl2) {
            info.EditControl2->setObjectName(QStringLiteral("edAttribute%1b").arg(i));
            const int width
                = std::max(kAttributesSecondWidth, info.EditControl2->sizeHint().width());
            info.EditControl2->resize(width, height);
            height = std::max(height, info.EditControl2->sizeHint().height());
        }
        // Only the vertical place is settled here; x is left for LayoutControls, since it depends
        // on the widest label of all rows.
        info.EditControl->move(info.EditControl->x(), top);
        if (info.EditControl2)
            info.EditControl2->move(info.EditControl2->x(), top);
        info.NameLabel->adjustSize();
        // A label is centred on its row, so one 15 high in a row of 21 starts 3 below the top.
        // Beside a multi-line box it stays near the first text line instead.
        const int labelTop = info.Kind == akMultiLine
            ? y + 3
            : y + std::max(0, (height - info.NameLabel->height()) / 2);
        info.NameLabel->move(kRowGap, labelTop);
        fMaxLabelWidth = std::max(fMaxLabelWidth, info.NameLabel->width());
        y += height + kRowGap;
        fAttributes.push_back(std::move(info));
    }
    pnlAttributes->resize(pnlAttributes->width(), y);
    // Starts with no item, which disables every search button until a caller provides one.
    SetItem({});
    LayoutControls();
}

void TEditAttributesForm::LayoutControls()
{
    if (fAttributes.empty())
        return;
    // With a scroll area 360 wide and a widest label of 90, the panel becomes max(340, 150) = 340.
    // Controls start at 90 + 24 = 114, which is 16 past that label's right edge, and a stretching
    // control gets 340 - 8 - 114 = 218. The lower bounds keep the sizes positive when the splitter
    // leaves little room.
    const int width = std::max(sbStandardAttributes->width() - 20, fMaxLabelWidth + 60);
    pnlAttributes->resize(width, pnlAttributes->height());
    const int x = fMaxLabelWidth + 24;
    for (TAttributeInfo& info : fAttributes) {
        QWidget* control = info.EditControl;
        if (info.FixedWidth)
            control->move(x, control->y());
        else
            control->setGeometry(x, control->y(), std::max(40, width - 8 - x), control->height());
        if (info.EditControl2)
            info.EditControl2->move(x + info.EditControl2Offset, info.EditControl2->y());
    }
}

const TAttributeInfo* TEditAttributesForm::Attribute(const QString& iName) const
{
    for (const TAttributeInfo& info : fAttributes)
        if (info.Name == iName)
            return &info;
    return nullptr;
}

// Reads what the control displays now, without regard to what was set. Only the fields that matter
// for the kind are filled and the rest keep their defaults, so two readings of one attribute can
// be compared directly.
TAttributeEditValue TEditAttributesForm::ControlValue(const TAttributeInfo& iInfo) const
{
    TAttributeEditValue value;
    switch (iInfo.Kind) {
    case akDropDown:
    case akDropDownList:
        value.Text = static_cast<QComboBox*>(iInfo.EditControl)->currentText();
        break;
    case akMultiLine:
        // The control reports line breaks as a single LF, while the value uses CR LF.
        value.Text = static_cast<QPlainTextEdit*>(iInfo.EditControl)
                         ->toPlainText()
                         .replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        break;
    case akCheck:
        value.Checked = static_cast<QCheckBox*>(iInfo.EditControl)->isChecked();
        break;
    case akDate:
    case akTime:
    case akDateTime: {
        TCheckedDateTimeEdit* picker = CheckedPicker(iInfo.EditControl);
        value.Checked = picker->IsChecked();
        if (iInfo.Kind == akTime)
            value.Time = picker->edValue->time();
        else
            value.Date = picker->edValue->date();
        if (iInfo.Kind == akDateTime)
            value.Time = static_cast<QTimeEdit*>(iInfo.EditControl2)->time();
        break;
    }
    default:
        value.Text = static_cast<QLineEdit*>(iInfo.EditControl)->text();
        break;
    }
    return value;
}

// Displays iValue and records both the text itself and the control's resulting state. Every change
// of an attribute's value from code that should count as "set" has to come through here; changing
// the control directly counts as an edit.
void TEditAttributesForm::ShowControlValue(TAttributeInfo& ioInfo, const QString& iValue)
{
    const TAttributeEditValue value
        = TAttributeEditValue::FromValue(ioInfo.Kind, iValue, QDateTime::currentDateTime());
    switch (ioInfo.Kind) {
    case akDropDown:
        static_cast<QComboBox*>(ioInfo.EditControl)->setEditText(value.Text);
        break;
    case akDropDownList: {
        auto* combo = static_cast<QComboBox*>(ioInfo.EditControl);
        // The empty first entry for nothing and for a value that is no longer an option.
        combo->setCurrentIndex(std::max(0, combo->findText(value.Text, Qt::MatchExactly)));
        break;
    }
    case akMultiLine:
        static_cast<QPlainTextEdit*>(ioInfo.EditControl)->setPlainText(value.Text);
        break;
    case akCheck:
        static_cast<QCheckBox*>(ioInfo.EditControl)->setChecked(value.Checked);
        break;
    case akDate:
    case akTime:
    case akDateTime: {
        TCheckedDateTimeEdit* picker = CheckedPicker(ioInfo.EditControl);
        picker->SetChecked(value.Checked);
        if (ioInfo.Kind == akTime)
            picker->edValue->setTime(value.Time);
        else
            picker->edValue->setDate(value.Date);
        if (ioInfo.Kind == akDateTime)
            static_cast<QTimeEdit*>(ioInfo.EditControl2)->setTime(value.Time);
        break;
    }
    default:
        static_cast<QLineEdit*>(ioInfo.EditControl)->setText(value.Text);
        break;
    }
    ioInfo.SetValue = iValue;
    // Reads the control back instead of storing value, because a control may not be able to show
    // it. With the options Rock and Pop, the value Jazz selects the blank entry and Shown holds an
    // empty text; GetValues later reads the same empty text, finds it equal and returns Jazz.
    ioInfo.Shown = ControlValue(ioInfo);
}

void TEditAttributesForm::AddOtherRow(const QString& iName, const QString& iValue)
{
    // Without the blocker, setting the name cell would emit cellChanged and run
    // KeepAnEmptyOtherRow while the value cell has no item yet, although that method reads both.
    // Callers add the trailing blank row themselves.
    const QSignalBlocker blocker(vleOtherAttributes);
    const int row = vleOtherAttributes->rowCount();
    vleOtherAttributes->insertRow(row);
    vleOtherAttributes->setItem(row, 0, new QTableWidgetItem(iName));
    vleOtherAttributes->setItem(row, 1, new QTableWidgetItem(iValue));
}

void TEditAttributesForm::KeepAnEmptyOtherRow()
{
    // Only the last row counts: when it has any text, or the grid has no rows, a blank one is
    // appended. A row blanked further up stays where it is, and GetValues passes over it. The row
    // is added with signals blocked, so this does not call itself again.
    const int last = vleOtherAttributes->rowCount() - 1;
    if (last >= 0 && vleOtherAttributes->item(last, 0)
        && vleOtherAttributes->item(last, 0)->text().isEmpty()
        && vleOtherAttributes->item(last, 1)->text().isEmpty())
        return;
    AddOtherRow(QString(), QString());
}

void TEditAttributesForm::Clear()
{
    {
        const QSignalBlocker blocker(vleOtherAttributes);
        vleOtherAttributes->setRowCount(0);
    }
    KeepAnEmptyOtherRow();
    for (TAttributeInfo& info : fAttributes)
        ShowControlValue(info, QString());
}

void TEditAttributesForm::SetValues(const Ref<IStrings>& iValues)
{
    // Clearing first matters for standard attributes that iValues does not mention: they would
    // otherwise keep the values of the previous set. A null iValues therefore leaves an empty
    // form.
    Clear();
    if (!iValues)
        return;
    {
        const QSignalBlocker blocker(vleOtherAttributes);
        // Clear has just added the blank row. It is taken out again so that the real rows come
        // first, and the last call below puts a blank one at the end.
        vleOtherAttributes->setRowCount(0);
    }
    for (int i = 0; i < iValues->GetCount(); ++i) {
        const QString name = iValues->GetName(i);
        const QString value = iValues->GetValueFromIndex(i);
        bool standard = false;
        // The search goes on after a match, so attributes that share a name all show the value.
        // Names are compared with case: "Genre" does not match a standard "genre" and becomes a
        // grid row.
        for (TAttributeInfo& info : fAttributes)
            if (info.Name == name) {
                ShowControlValue(info, value);
                standard = true;
            }
        if (!standard)
            AddOtherRow(name, value);
    }
    KeepAnEmptyOtherRow();
}

Ref<IStrings> TEditAttributesForm::GetValues() const
{
    Ref<IStrings> result = CreateStrings();
    for (const TAttributeInfo& info : fAttributes) {
        // The comparison looks at the control's state, not at whether it was edited: a value
        // changed and then changed back counts as untouched and returns its original text. Only a
        // differing state is converted anew by ToValue.
        const TAttributeEditValue shown = ControlValue(info);
        result->SetValue(info.Name, shown == info.Shown ? info.SetValue : shown.ToValue(info.Kind));
    }
    for (int row = 0; row < vleOtherAttributes->rowCount(); ++row) {
        const QTableWidgetItem* name = vleOtherAttributes->item(row, 0);
        const QTableWidgetItem* value = vleOtherAttributes->item(row, 1);
        // Names are trimmed and rows without one are skipped, the trailing blank row among them.
        // Values keep their spaces. Grid rows are written after the standard attributes, so a row
        // that repeats a standard name takes precedence.
        if (name && !name->text().trimmed().isEmpty())
            result->SetValue(name->text().trimmed(), value ? value->text() : QString());
    }
    return result;
}

void TEditAttributesForm::SetItem(const Ref<IPlaylistItem>& iItem)
{
    fItem = iItem;
    for (const TAttributeInfo& info : fAttributes)
        if (info.Kind == akITunesTrackID && info.EditControl2)
            info.EditControl2->setEnabled(bool(fItem));
}

bool TEditAttributesForm::ShowModal()
{
    // Any result other than OK counts as cancelled. The values stay in the controls, and the
    // caller fetches them with GetValues.
    return fModal->Run() == mrOk;
}

void TEditAttributesForm::showEvent(QShowEvent* iEvent)
{
    TBaseInstanceForm::showEvent(iEvent);
    // Runs at the first show only, when the splitter has a real width to divide; later shows keep
    // the user's split. The flag also permits the destructor to store the width.
    if (fWidthRestored)
        return;
    fWidthRestored = true;
    int width = kAttributesDesignWidth;
    if (const Ref<IConfiguration> config = Instance()->GetConfig())
        width = config->ReadInteger(
            kAttributesPreferences, kAttributesSection, kAttributesPanelWidth, width);
    const int total = Splitter1->width();
    // Leaves at least 120 for the grid where possible: with a total of 740, a stored 700 becomes
    // 620. With a total of 200 the upper bound would be 80, below the lower one, which std::clamp
    // does not allow; the inner max raises it to 100.
    width = std::clamp(width, 100, std::max(100, total - 120));
    Splitter1->setSizes({ width, std::max(1, total - width - Splitter1->handleWidth()) });
    LayoutControls();
}

bool TEditAttributesForm::eventFilter(QObject* iObject, QEvent* iEvent)
{
    // The resize is only observed; the event still goes on to its normal handling.
    if (iObject == sbStandardAttributes->viewport() && iEvent->type() == QEvent::Resize)
        LayoutControls();
    if (iObject == vleOtherAttributes && iEvent->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(iEvent)->key() == Qt::Key_Delete) {
        // While a cell is edited its editor takes the keys, so this deletes the row.
        const int row = vleOtherAttributes->currentRow();
        // The last row is the blank one for new entries and cannot be deleted: of three rows, only
        // 0 and 1 can. A current row of -1, when no cell is current, is refused too.
        if (row >= 0 && row < vleOtherAttributes->rowCount() - 1) {
            vleOtherAttributes->removeRow(row);
            return true;
        }
    }
    return TBaseInstanceForm::eventFilter(iObject, iEvent);
}

void TEditAttributesForm::SearchTrackID(std::size_t iIndex)
{
    // Looks up the track in stages: the address is built from the item here, the fetch runs on
    // another thread, and the reply is parsed and offered back on this one. Every failure or an
    // empty result ends in a message and leaves the edit unchanged.
    if (!fItem || iIndex >= fAttributes.size())
        return;
    const TTrackIDSearch search(Instance());
    const QString url = search.SearchURL(fItem->GetArtist(), fItem->GetTitle());
    QByteArray reply;
    try {
        // The lambda uses reply, search and url by reference and reply is read right afterwards,
        // so this depends on the call returning only when the fetch has ended. An error raised by
        // the fetch is expected here, on the GUI thread, where a message box may be shown.
        RunOffGuiThread(QStringLiteral("Track search"), [&] { reply = search.Fetch(url); });
    } catch (const Exception& e) {
        ShowErrorBox(this, e.Message());
        return;
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
        return;
    }
    QList<TTrackIDMatch> matches;
    // Parsing has its own handler so that an unreadable reply is reported differently from a
    // failed request.
    try {
        matches = TTrackIDSearch::ParseReply(reply);
    } catch (const Exception& e) {
        ShowErrorBox(this, _("Invalid reply: %s").replace(QStringLiteral("%s"), e.Message()));
        return;
    }
    if (matches.isEmpty()) {
        ShowInformation(_("No matches found."));
        return;
    }
    QStringList captions;
    for (const TTrackIDMatch& match : matches)
        captions << match.Caption;
    // The captions were added in the order of matches, so the chosen caption's index also selects
    // the match. The ID goes straight into the edit, bypassing ShowControlValue, so GetValues sees
    // it as the user's change.
    int chosen = -1;
    if (SelectSingleItem(_("Select Item"), captions, chosen, -1, this) && chosen >= 0
        && chosen < matches.size())
        static_cast<QLineEdit*>(fAttributes[iIndex].EditControl)->setText(matches[chosen].TrackID);
}
