#include "gui/database/dialogs/SimpleSQLConsoleForm.h"

#include "gui/database/dialogs/SQLConsoleModel.h"

#include "gui/database/common/DBRequestWait.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "core/Translate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const TFormClass& SimpleSQLConsoleFormClass()
{
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("SimpleSQLConsole");
        return c;
    }();
    return sClass;
}

} // namespace

TSimpleSQLConsoleForm::TSimpleSQLConsoleForm(
    QWidget* iOwner, const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance, &SimpleSQLConsoleFormClass())
    , fModel(std::make_unique<TSQLConsoleModel>(iDBAccess))
{
    setObjectName(QStringLiteral("SimpleSQLConsoleForm"));
    setWindowFlags(Qt::Dialog);
    setWindowTitle(_("SQL Console"));

    auto* layout = new QVBoxLayout(this);
    splMain = new QSplitter(Qt::Vertical, this);
    splMain->setObjectName(QStringLiteral("splMain"));
    layout->addWidget(splMain, 1);

    auto* top = new QWidget(splMain);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    memQuery = new QPlainTextEdit(top);
    memQuery->setObjectName(QStringLiteral("memQuery"));
    memQuery->setTabChangesFocus(true);
    memQuery->installEventFilter(this);
    topLayout->addWidget(memQuery, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnExecute = new QPushButton(_("Execute"), top);
    btnExecute->setObjectName(QStringLiteral("btnExecute"));
    btnExecute->setAutoDefault(false);
    btnExecute->setToolTip(_("Runs the SQL text (Ctrl+Return)"));
    buttons->addWidget(btnExecute);
    topLayout->addLayout(buttons);
    splMain->addWidget(top);

    vstResult = new QTableWidget(0, 0, splMain);
    vstResult->setObjectName(QStringLiteral("vstResult"));
    vstResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vstResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    vstResult->verticalHeader()->setVisible(false);
    splMain->addWidget(vstResult);
    splMain->setStretchFactor(0, 1);
    splMain->setStretchFactor(1, 2);

    auto* bottom = new QHBoxLayout;
    sbStatus = new QStatusBar(this);
    sbStatus->setObjectName(QStringLiteral("sbStatus"));
    sbStatus->setSizeGripEnabled(false);
    bottom->addWidget(sbStatus, 1);
    btnSaveResults = new QPushButton(_("Save results..."), this);
    btnSaveResults->setObjectName(QStringLiteral("btnSaveResults"));
    btnSaveResults->setAutoDefault(false);
    bottom->addWidget(btnSaveResults);
    layout->addLayout(bottom);

    connect(btnExecute, &QPushButton::clicked, this, [this] { btnExecuteClick(); });
    connect(btnSaveResults, &QPushButton::clicked, this, [this] { btnSaveResultsClick(); });
    resize(640, 480);
    memQuery->setFocus();
}

TSimpleSQLConsoleForm::~TSimpleSQLConsoleForm() = default;

bool TSimpleSQLConsoleForm::eventFilter(QObject* iObject, QEvent* iEvent)
{
    if (iObject == memQuery && iEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(iEvent);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && key->modifiers().testFlag(Qt::ControlModifier)) {
            btnExecuteClick();
            return true;
        }
    }
    return TBaseDBAccessForm::eventFilter(iObject, iEvent);
}

void TSimpleSQLConsoleForm::btnExecuteClick()
{
    const QString text = memQuery->toPlainText();
    if (text.trimmed().isEmpty())
        return;
    bool ok = false;
    RunRequestOffGuiThread(
        QStringLiteral("SQLConsole"), [this, &text, &ok] { ok = fModel->Execute(text); });
    if (ok)
        ShowResult();
    sbStatus->showMessage(ok ? fModel->Status() : _("Error: %1").arg(fModel->Status()));
}

void TSimpleSQLConsoleForm::ShowResult()
{
    vstResult->clear();
    const QStringList& columns = fModel->Columns();
    const auto& rows = fModel->Rows();
    vstResult->setColumnCount(static_cast<int>(columns.size()));
    vstResult->setRowCount(static_cast<int>(rows.size()));
    vstResult->setHorizontalHeaderLabels(columns);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const QStringList& row = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < row.size(); ++c)
            vstResult->setItem(r, c, new QTableWidgetItem(row.at(c)));
    }
    vstResult->resizeColumnsToContents();
}

void TSimpleSQLConsoleForm::btnSaveResultsClick()
{
    TFileDialogRequest request;
    request.Save = true;
    request.Title = _("Save results");
    request.Filter = _("CSV file") + QStringLiteral("|*.csv");
    request.DefaultSuffix = QStringLiteral("csv");
    const TFileDialogResult chosen = RunFileDialog(request);
    if (!chosen.Accepted || chosen.Files.isEmpty())
        return;
    QString error;
    if (!fModel->SaveCSV(chosen.Files.first(), error))
        ShowErrorBox(this, _("The results could not be saved: %1").arg(error));
}

bool OpenSQLConsole(
    QWidget* iOwner, const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
{
    if (!TSQLConsoleModel::Permitted(iDBAccess)) {
        ShowErrorBox(iOwner, _("The SQL console is for the administrator only."));
        return false;
    }
    TSimpleSQLConsoleForm form(iOwner, iDBAccess, iInstance);
    form.ShowModal();
    return true;
}
