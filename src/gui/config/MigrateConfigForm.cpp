#include "gui/config/MigrateConfigForm.h"

#include "gui/config/ConfigBackup.h"

#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/GUITools.h"
#include "gui/framework/MessageDialogs.h"

#include "core/Exception.h"
#include "core/FileRoutines.h"
#include "core/Translate.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString WithDelimiter(const QString& iFolder)
{
    QString folder = iFolder;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return IncludeTrailingPathDelimiterOrEmpty(folder);
}

} // namespace

QString FillPlaceholders(const QString& iText, const QStringList& iArguments)
{
    QString result;
    qsizetype next = 0;
    for (qsizetype i = 0; i < iText.size(); ++i) {
        if (iText.at(i) == QLatin1Char('%') && i + 1 < iText.size()
            && iText.at(i + 1) == QLatin1Char('s') && next < iArguments.size()) {
            result += iArguments.at(next++);
            ++i;
        } else {
            result += iText.at(i);
        }
    }
    return result;
}

TMigrateConfigForm::TMigrateConfigForm(
    QWidget* iOwner, const QStringList& iSources, const QString& iRootFolder)
    : QDialog(iOwner)
    , fRootFolder(iRootFolder)
{
    setObjectName(QStringLiteral("TMigrateConfigForm"));
    setWindowTitle(_("Import Configuration"));
    ChooseFolder = [this](const QString& iStart) {
        return QFileDialog::getExistingDirectory(this, _("Source folder"), iStart);
    };
    auto* layout = new QVBoxLayout(this);
    auto* info = new QLabel(_("If you have an older version of the software installed, you can "
                              "import the existing configuration into this new version."),
        this);
    info->setObjectName(QStringLiteral("lblUpgradeInfo"));
    info->setWordWrap(true);
    layout->addWidget(info);
    auto* label = new QLabel(_("Please select the source version from the list below, or click "
                               "the button to manually choose a source configuration folder."),
        this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);
    layout->addWidget(label);
    lvOldVersions = new QTreeWidget(this);
    lvOldVersions->setObjectName(QStringLiteral("lvOldVersions"));
    lvOldVersions->setHeaderLabels({ _("Version"), _("Data Folder") });
    lvOldVersions->setRootIsDecorated(false);
    lvOldVersions->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvOldVersions->header()->setStretchLastSection(true);
    for (const QString& line : iSources) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        auto* item = new QTreeWidgetItem(lvOldVersions);
        item->setText(0, line.left(equals));
        item->setText(1, line.mid(equals + 1));
    }
    layout->addWidget(lvOldVersions, 1);
    auto* source = new QHBoxLayout();
    source->addWidget(new QLabel(_("Upgrade source:"), this));
    edUpgradeFolder = new QLineEdit(this);
    edUpgradeFolder->setObjectName(QStringLiteral("edUpgradeFolder"));
    source->addWidget(edUpgradeFolder, 1);
    auto* select = new QPushButton(QStringLiteral("..."), this);
    select->setObjectName(QStringLiteral("btnUpgradeSourceSelect"));
    source->addWidget(select);
    layout->addLayout(source);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    btnImport = new QPushButton(_("Import"), this);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    btnImport->setDefault(true);
    btnCancel = new QPushButton(_("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnImport);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    resize(560, 360);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(lvOldVersions, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem* iItem, QTreeWidgetItem*) {
            if (iItem)
                edUpgradeFolder->setText(iItem->text(1));
        });
    connect(lvOldVersions, &QTreeWidget::itemDoubleClicked, this, [this] { btnImportClick(); });
    connect(select, &QPushButton::clicked, this, [this] {
        const QString folder = ChooseFolder(edUpgradeFolder->text());
        if (!folder.isEmpty())
            edUpgradeFolder->setText(folder);
    });
    connect(edUpgradeFolder, &QLineEdit::textChanged, this,
        [this](const QString& iText) { btnImport->setEnabled(!iText.isEmpty()); });
    connect(btnImport, &QPushButton::clicked, this, [this] { btnImportClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TMigrateConfigForm::btnImportClick()
{
    const QString typed = edUpgradeFolder->text();
    if (typed.isEmpty())
        return;
    if (!AskConfirmation(this,
            FillPlaceholders(_("Are you sure that you want to import the configuration from %s? "
                               "This will overwrite the current configuration."),
                { typed }),
            false))
        return;
    const QString source = WithDelimiter(typed);
    const QString destination = WithDelimiter(fRootFolder);
    const QStringList files = ConfigImportFiles(source);
    if (files.isEmpty()) {
        ShowInformation(_("Did not find any configuration files in the source folder."));
        return;
    }
    QStringList copied;
    for (const QString& file : files) {
        for (;;) {
            try {
                QDir().mkpath(QFileInfo(destination + file).absolutePath());
                CopyFileOrRaise(source + file, destination + file, true);
                copied.append(file);
                break;
            } catch (const Exception& e) {
                const int answer = AskRetryOrAbort(FillPlaceholders(_("Error copying %s to %s: %s"),
                    { source + file, destination + file, e.Message() }));
                if (answer == 0)
                    return;
                if (answer == 2)
                    break;
            }
        }
    }
    ShowInformation(_("Configuration imported successfully.") + QStringLiteral("\n\n")
        + copied.join(QLatin1Char('\n')));
    accept();
}

bool ShowMigrateConfigDialog(
    const QString& iRootFolder, bool iForced, const QString& iVersionsFolder)
{
    const QString root = WithDelimiter(iRootFolder);
    if (!iForced && QFileInfo::exists(root + QStringLiteral("config/Quorvane.ini")))
        return false;
    const QString versions = iVersionsFolder.isEmpty()
        ? WithDelimiter(GetCommonAppDataFolder()) + QStringLiteral("K&V STROVEL")
        : iVersionsFolder;
    const QStringList sources = FindConfigVersionFolders(versions, root);
    if (sources.isEmpty() && !iForced)
        return false;
    TMigrateConfigForm form(nullptr, sources, root);
    if (!iForced)
        form.CancelButton()->setText(_("Skip"));
    return form.exec() == QDialog::Accepted;
}
