#include "gui/config/DefaultDirectoriesConfigPageForm.h"

#include "gui/config/ConfigPageClassOf.h"
#include "gui/config/DefaultDirectoriesPresenter.h"

#include "core/Translate.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The folder cell's editor: an edit and a "..." button of 24 pixels at its right. Each
// change of the text reaches the page at once.
class TFolderEditDelegate : public QStyledItemDelegate {
public:
    explicit TFolderEditDelegate(TDefaultDirectoriesConfigPageForm* iPage)
        : QStyledItemDelegate(iPage)
        , fPage(iPage)
    {
    }
    QWidget* createEditor(
        QWidget* iParent, const QStyleOptionViewItem&, const QModelIndex& iIndex) const override
    {
        auto* panel = new QWidget(iParent);
        panel->setAutoFillBackground(true);
        auto* layout = new QHBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QStringLiteral("edFolder"));
        edit->setFrame(false);
        auto* button = new QPushButton(QStringLiteral("..."), panel);
        button->setObjectName(QStringLiteral("btnFolder"));
        button->setFixedWidth(24);
        layout->addWidget(edit, 1);
        layout->addWidget(button);
        panel->setFocusProxy(edit);
        const int row = iIndex.row();
        QPointer<TDefaultDirectoriesConfigPageForm> page(fPage);
        QObject::connect(edit, &QLineEdit::textChanged, panel, [page, row](const QString& iText) {
            if (page)
                page->SetFolder(row, iText);
        });
        QObject::connect(button, &QPushButton::clicked, panel, [page, row, edit] {
            if (!page || !page->ChooseFolder)
                return;
            const QString title = page->vstDirectories->item(row, 0)->text();
            const QString chosen = page->ChooseFolder(title, edit->text());
            if (!chosen.isEmpty())
                edit->setText(chosen);
        });
        return panel;
    }
    void setEditorData(QWidget* iEditor, const QModelIndex& iIndex) const override
    {
        if (auto* edit = iEditor->findChild<QLineEdit*>())
            edit->setText(iIndex.data().toString());
    }
    void setModelData(
        QWidget* iEditor, QAbstractItemModel* iModel, const QModelIndex& iIndex) const override
    {
        if (auto* edit = iEditor->findChild<QLineEdit*>())
            iModel->setData(iIndex, edit->text());
    }
    void updateEditorGeometry(
        QWidget* iEditor, const QStyleOptionViewItem& iOption, const QModelIndex&) const override
    {
        iEditor->setGeometry(iOption.rect);
    }

private:
    TDefaultDirectoriesConfigPageForm* fPage;
};

} // namespace

const TConfigPageClass& TDefaultDirectoriesConfigPageForm::Class()
{
    static const TConfigPageClass sClass
        = ConfigPageClassOf<TDefaultDirectoriesConfigPageForm>("TDefaultDirectoriesConfigPageForm",
            "Default Directories", "Miscellaneous\\Default Directories", false);
    return sClass;
}

TDefaultDirectoriesConfigPageForm::TDefaultDirectoriesConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
    , fPresenter(std::make_unique<TDefaultDirectoriesPresenter>(iInstance))
{
    QPointer<QWidget> owner(this);
    ChooseFolder = [owner](const QString& iTitle, const QString& iStart) {
        return QFileDialog::getExistingDirectory(owner, iTitle, iStart);
    };
    auto* layout = new QVBoxLayout(pnlMain);
    const QStringList keys = TDefaultDirectoriesPresenter::Keys();
    vstDirectories = new QTableWidget(static_cast<int>(keys.size()), 2, pnlMain);
    vstDirectories->setObjectName(QStringLiteral("vstDirectories"));
    vstDirectories->setHorizontalHeaderLabels({ _("Action"), _("Directory") });
    vstDirectories->verticalHeader()->hide();
    vstDirectories->horizontalHeader()->resizeSection(0, 160);
    vstDirectories->horizontalHeader()->setStretchLastSection(true);
    vstDirectories->setSelectionMode(QAbstractItemView::SingleSelection);
    vstDirectories->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vstDirectories->setItemDelegateForColumn(1, new TFolderEditDelegate(this));
    for (int row = 0; row < keys.size(); ++row) {
        auto* key = new QTableWidgetItem(keys.at(row));
        key->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        vstDirectories->setItem(row, 0, key);
        auto* folder = new QTableWidgetItem(fPresenter->Folders.value(row));
        folder->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        vstDirectories->setItem(row, 1, folder);
    }
    layout->addWidget(vstDirectories);
    connect(vstDirectories, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* iItem) {
        if (iItem->column() == 1)
            fPresenter->Folders[iItem->row()] = iItem->text();
    });
    // Moving to a folder cell opens its editor once the move has been handled.
    connect(vstDirectories, &QTableWidget::currentCellChanged, this, [this](int iRow, int iColumn) {
        if (iColumn != 1)
            return;
        QTimer::singleShot(0, vstDirectories, [this, iRow] {
            QTableWidgetItem* item = vstDirectories->item(iRow, 1);
            if (item && vstDirectories->currentItem() == item)
                vstDirectories->editItem(item);
        });
    });
}

TDefaultDirectoriesConfigPageForm::~TDefaultDirectoriesConfigPageForm() = default;

void TDefaultDirectoriesConfigPageForm::SetFolder(int iRow, const QString& iFolder)
{
    if (iRow >= 0 && iRow < fPresenter->Folders.size())
        fPresenter->Folders[iRow] = iFolder;
}

void TDefaultDirectoriesConfigPageForm::SaveSettings()
{
    TBaseConfigPageForm::SaveSettings();
    fPresenter->Save();
}
