#include "gui/database/dialogs/SQLConsoleModel.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/SQLAdministratorRights.h"
#include "db/intf/SQLDBAccessIntf.h"

#include "core/DelimitedText.h"
#include "core/Translate.h"
#include "platform/sql/SQLIntf.h"

#include <QSaveFile>

#include <exception>

TSQLConsoleModel::TSQLConsoleModel(const Ref<IDBAccess>& iAccess)
    : fAccess(iAccess)
{
}

TSQLConsoleModel::~TSQLConsoleModel() = default;

bool TSQLConsoleModel::Permitted(const Ref<IDBAccess>& iAccess)
{
    return IsSQLAdministrator(iAccess);
}

bool TSQLConsoleModel::IsQuery(const QString& iText)
{
    qsizetype start = 0;
    while (start < iText.size() && iText.at(start).isSpace())
        ++start;
    return QStringView(iText).mid(start).startsWith(u"SELECT", Qt::CaseInsensitive);
}

bool TSQLConsoleModel::Execute(const QString& iText)
{
    fFailed = true;
    if (!Permitted(fAccess)) {
        fStatus = _("The SQL console is for the administrator only.");
        return false;
    }
    try {
        if (!fConnection)
            fConnection = Supports<ISQLDBAccess>(fAccess)->CreateSQLConnection();
        const SQLStatementPtr statement = fConnection->PrepareStatement(iText);
        if (!IsQuery(iText)) {
            const int count = statement->ExecuteUpdatePrepared();
            fColumns.clear();
            fRows.clear();
            fStatus = _("Query executed succesfully, %1 rows affected").arg(count);
            fFailed = false;
            return true;
        }
        const SQLResultSetPtr result = statement->ExecuteQueryPrepared();
        const int columns = result->GetColumnCount();
        std::vector<QStringList> rows;
        rows.reserve(static_cast<std::size_t>(std::max(0, result->GetCount())));
        while (result->Next()) {
            QStringList row;
            row.reserve(columns);
            for (int c = 1; c <= columns; ++c)
                row.append(result->GetString(c));
            rows.push_back(std::move(row));
        }
        fColumns.clear();
        for (int c = 1; c <= columns; ++c)
            fColumns.append(result->GetColumnName(c));
        fRows = std::move(rows);
        fStatus = _("%1 rows").arg(fRows.size());
        fFailed = false;
        return true;
    } catch (const ESQLError& e) {
        fStatus = e.Message();
    } catch (const std::exception& e) {
        fStatus = QString::fromUtf8(e.what());
    }
    return false;
}

QString TSQLConsoleModel::CSV() const
{
    QString text;
    if (fColumns.isEmpty())
        return text;
    const TDelimitedTextWriter writer;
    writer.AppendRecord(text, fColumns);
    for (const QStringList& row : fRows)
        writer.AppendRecord(text, row);
    return text;
}

bool TSQLConsoleModel::SaveCSV(const QString& iFileName, QString& oError) const
{
    QSaveFile file(iFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(CSV().toUtf8()) < 0 || !file.commit()) {
        oError = file.errorString();
        return false;
    }
    return true;
}
