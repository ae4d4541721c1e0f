/*
 * Lets the user choose a colour from tabbed lists, by typing its text, or by picking the light and
 * dark faces separately. The state lives in one TColorSelection; the widgets only mirror it. Each
 * handler passes the user's change to that object and then refreshes the widgets from it, with
 * FillList rebuilding the rows and UpdateDisplay the previews, link button and text. Both set
 * fDontUpdate while they write to widgets, so that the resulting signals are not taken for user
 * input. EditColorConfig runs the dialog and hands the colour back on OK.
 */
#include "gui/framework/EditColorConfigForm.h"

#include "gui/framework/CustomColors.h"
#include "gui/framework/QtColor.h"

#include "core/Translate.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// FillList stores each row's two colours and the split flag under these roles on column 0, and the
// delegate's paint reads them from there.
constexpr int kLightRole = Qt::UserRole;
constexpr int kDarkRole = Qt::UserRole + 1;
constexpr int kTwoFacesRole = Qt::UserRole + 2;

// The swatch of a row: the cell less 2 pixels on each side, outlined in black; two halves
// with a 2-pixel gap where light and dark may differ.
class TSwatchDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* iPainter, const QStyleOptionViewItem& iOption,
        const QModelIndex& iIndex) const override
    {
        // The base class draws first, so the selection background remains visible as a frame
        // around the swatch.
        QStyledItemDelegate::paint(iPainter, iOption, iIndex);
        const QRect cell = iOption.rect.adjusted(2, 2, -2, -2);
        const QColor light = iIndex.data(kLightRole).value<QColor>();
        const QColor dark = iIndex.data(kDarkRole).value<QColor>();
        iPainter->save();
        iPainter->setPen(Qt::black);
        if (!iIndex.data(kTwoFacesRole).toBool()) {
            iPainter->setBrush(light);
            // A one-pixel pen makes drawRect cover one pixel more than the rectangle's width and
            // height, hence the -1 on both.
            iPainter->drawRect(cell.adjusted(0, 0, -1, -1));
        } else {
            // For a cell 60 wide each half is (60 - 2) / 2 = 29, and the dark one starts 31 from
            // the left. With 61 the light half stays 29 and the dark one takes the odd pixel, so
            // the right edge is always reached.
            const int half = (cell.width() - 2) / 2;
            iPainter->setBrush(light);
            iPainter->drawRect(
                QRect(cell.left(), cell.top(), half, cell.height()).adjusted(0, 0, -1, -1));
            iPainter->setBrush(dark);
            iPainter->drawRect(
                QRect(cell.left() + half + 2, cell.top(), cell.width() - half - 2, cell.height())
                    .adjusted(0, 0, -1, -1));
        }
        iPainter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& iOption, const QModelIndex& iIndex) const override
    {
        // The height is at least 24, to leave room for the swatch whatever the font.
        return QSize(56, std::max(24, QStyledItemDelegate::sizeHint(iOption, iIndex).height()));
    }
};

QPushButton* NewPreview(QWidget* iParent, const char* iName)
{
    auto* preview = new QPushButton(iParent);
    preview->setObjectName(QString::fromLatin1(iName));
    preview->setFixedSize(48, 24);
    preview->setFlat(true);
    preview->setAutoFillBackground(true);
    return preview;
}

void PaintPreview(QPushButton* ioPreview, TColor iColor)
{
    QPalette p = ioPreview->palette();
    p.setColor(QPalette::Button, ToQColor(iColor));
    p.setColor(QPalette::Window, ToQColor(iColor));
    ioPreview->setPalette(p);
    // A grey outline, so a face as dark or as light as the dialog still shows its edge.
    ioPreview->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 1px solid #808080; }")
            .arg(ToQColor(iColor).name()));
    ioPreview->setToolTip(ToQColor(iColor).name());
}

// The custom colours have to be in place before getColor opens the dialog. A cancelled dialog
// returns an invalid QColor, which the callers test for.
QColor DefaultPickColor(QWidget* iParent, const QColor& iStart)
{
    QStringList customColors;
    FillDefaultCustomColors(customColors);
    SetColorDialogCustomColors(customColors);
    return QColorDialog::getColor(iStart, iParent, QString(), QColorDialog::DontUseNativeDialog);
}

} // namespace

TEditColorConfigForm::TEditColorConfigForm(
    QWidget* iOwner, const Ref<ISkinManager>& iSkinManager, const TColorConfig& iColor)
    : QDialog(iOwner)
    , PickColor(&DefaultPickColor)
    , fSelection(std::make_unique<TColorSelection>(iSkinManager, iColor))
{
    setWindowTitle(_("Select Color"));
    setObjectName(QStringLiteral("TEditColorConfigForm"));
    auto* layout = new QVBoxLayout(this);
    tcMode = new QTabBar(this);
    tcMode->setObjectName(QStringLiteral("tcMode"));
    tcMode->setExpanding(false);
    // Tabs are added in the order of TColorTab's values, so a tab's index can be cast to the enum
    // and back.
    for (int i = 0; i < kColorTabCount; ++i)
        tcMode->addTab(TColorSelection::TabCaption(static_cast<TColorTab>(i)));
    layout->addWidget(tcMode);

    vstColors = new QTreeWidget(this);
    vstColors->setObjectName(QStringLiteral("vstColors"));
    vstColors->setColumnCount(2);
    vstColors->setHeaderLabels({ _("Color"), _("Identifier") });
    vstColors->setRootIsDecorated(false);
    vstColors->setUniformRowHeights(true);
    vstColors->setSelectionBehavior(QAbstractItemView::SelectRows);
    vstColors->setItemDelegateForColumn(0, new TSwatchDelegate(vstColors));
    vstColors->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    vstColors->header()->resizeSection(0, 64);
    vstColors->header()->setStretchLastSection(true);
    layout->addWidget(vstColors, 1);

    auto* manual = new QGroupBox(_("Manual Selection"), this);
    auto* grid = new QGridLayout(manual);
    grid->addWidget(new QLabel(_("Color name or HTML code(s):"), manual), 0, 0);
    edColorString = new QLineEdit(manual);
    edColorString->setObjectName(QStringLiteral("edColorString"));
    grid->addWidget(edColorString, 0, 1, 1, 5);
    grid->addWidget(new QLabel(_("Light/Dark Mode Colors:"), manual), 1, 0);
    shPreviewLight = NewPreview(manual, "shPreviewLight");
    shPreviewDark = NewPreview(manual, "shPreviewDark");
    sbLink = new QToolButton(manual);
    sbLink->setObjectName(QStringLiteral("sbLink"));
    sbLink->setCheckable(true);
    sbLink->setText(QStringLiteral("="));
    sbLink->setToolTip(_("Same color in light and dark mode"));
    auto* btnLight = new QPushButton(_("Light..."), manual);
    btnLight->setObjectName(QStringLiteral("btnLight"));
    auto* btnDark = new QPushButton(_("Dark..."), manual);
    btnDark->setObjectName(QStringLiteral("btnDark"));
    grid->addWidget(shPreviewLight, 1, 1);
    grid->addWidget(sbLink, 1, 2);
    grid->addWidget(shPreviewDark, 1, 3);
    grid->addWidget(btnLight, 1, 4);
    grid->addWidget(btnDark, 1, 5);
    grid->setColumnStretch(1, 0);
    layout->addWidget(manual);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The first fill happens before the signals are connected, so selecting the starting tab does
    // not run the handler and build the list twice.
    tcMode->setCurrentIndex(fSelection->Tab());
    FillList();
    UpdateDisplay();
    resize(460, 560);

    connect(tcMode, &QTabBar::currentChanged, this, [this](int iIndex) {
        if (iIndex < 0)
            return;
        fSelection->SetTab(static_cast<TColorTab>(iIndex));
        FillList();
    });
    connect(vstColors, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem* iItem, QTreeWidgetItem*) {
            // FillList and UpdateDisplay change the current item themselves, and clearing the list
            // reports a null one; neither is a choice by the user. The item's index is the
            // selection's row number because FillList adds one top-level item per row, in order.
            if (fDontUpdate || !iItem)
                return;
            fSelection->FocusRow(vstColors->indexOfTopLevelItem(iItem));
            UpdateDisplay();
        });
    connect(edColorString, &QLineEdit::textChanged, this, [this](const QString& iText) {
        // An emptied field keeps the last colour, so the user can delete the text and type
        // another.
        if (fDontUpdate || iText.isEmpty())
            return;
        fSelection->SetText(iText);
        UpdateDisplay();
    });
    connect(sbLink, &QToolButton::toggled, this, [this](bool iDown) {
        if (fDontUpdate)
            return;
        fSelection->SetLinked(iDown);
        UpdateDisplay();
    });
    connect(btnLight, &QPushButton::clicked, this, [this] { btnLightClick(); });
    connect(shPreviewLight, &QPushButton::clicked, this, [this] { btnLightClick(); });
    connect(btnDark, &QPushButton::clicked, this, [this] { btnDarkClick(); });
    connect(shPreviewDark, &QPushButton::clicked, this, [this] { btnDarkClick(); });
}

TEditColorConfigForm::~TEditColorConfigForm() = default;

void TEditColorConfigForm::FillList()
{
    // The flag is a plain bool, not a counter: FillList and UpdateDisplay both end by setting it
    // to false. Neither should be called from within the other's guarded part, or the guard would
    // end too early.
    fDontUpdate = true;
    vstColors->clear();
    for (int i = 0; i < fSelection->RowCount(); ++i) {
        const TColorConfig& color = fSelection->RowColor(i);
        const TColorPair faces = fSelection->EffectiveOf(color);
        auto* item = new QTreeWidgetItem(vstColors);
        item->setData(0, kLightRole, ToQColor(faces[smLight]));
        item->setData(0, kDarkRole, ToQColor(faces[smDark]));
        item->setData(0, kTwoFacesRole, TColorSelection::HasTwoFaces(color));
        item->setText(1, color.ToString());
    }
    const int focused = fSelection->FocusedRow();
    // A negative row means that this tab has no focused colour, and the rebuilt list then stays
    // without a current item.
    if (focused >= 0) {
        QTreeWidgetItem* item = vstColors->topLevelItem(focused);
        vstColors->setCurrentItem(item);
        vstColors->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    }
    fDontUpdate = false;
}

void TEditColorConfigForm::UpdateDisplay()
{
    const TColorPair faces = fSelection->Effective();
    PaintPreview(shPreviewLight, faces[smLight]);
    PaintPreview(shPreviewDark, faces[smDark]);
    fDontUpdate = true;
    sbLink->setChecked(fSelection->Linked());
    // While the user is typing, the field is left alone; rewriting it would replace half-typed
    // text and move the cursor.
    if (!edColorString->hasFocus())
        edColorString->setText(fSelection->Text());
    const TColorMode mode = fSelection->Color().Mode;
    // A fixed colour or pair leaves no row current. Clicking any row afterwards, even the one that
    // was current before, is then a change again and reaches the handler.
    if (mode == cmFixed || mode == cmFixedPair) {
        vstColors->clearSelection();
        vstColors->setCurrentItem(nullptr);
    }
    fDontUpdate = false;
}

void TEditColorConfigForm::showEvent(QShowEvent* iEvent)
{
    QDialog::showEvent(iEvent);
    // The constructor's scrolling happened before the list had its final size, so it is repeated
    // at the first show. Later shows keep the user's scroll position.
    if (!fFirstShow)
        return;
    fFirstShow = false;
    if (QTreeWidgetItem* item = vstColors->currentItem())
        vstColors->scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

// Picking starts from the face now in effect, and a cancelled picker changes nothing.
// UpdateDisplay repaints both previews, so a change to either face becomes visible.
void TEditColorConfigForm::btnLightClick()
{
    const QColor chosen = PickColor(this, ToQColor(fSelection->Effective()[smLight]));
    if (!chosen.isValid())
        return;
    fSelection->PickLight(FromQColor(chosen));
    UpdateDisplay();
}

void TEditColorConfigForm::btnDarkClick()
{
    const QColor chosen = PickColor(this, ToQColor(fSelection->Effective()[smDark]));
    if (!chosen.isValid())
        return;
    fSelection->PickDark(FromQColor(chosen));
    UpdateDisplay();
}

// True means that OK was pressed, not that the colour differs from before. On cancel ioColor keeps
// its value, because it is assigned only after acceptance.
bool EditColorConfig(TColorConfig& ioColor, const Ref<ISkinManager>& iSkinManager, QWidget* iOwner)
{
    TEditColorConfigForm form(iOwner, iSkinManager, ioColor);
    if (form.exec() != QDialog::Accepted)
        return false;
    ioColor = form.Color();
    return true;
}
