/*
 * Sorts each imported name into URL or path and tests the two differently. A URL is first looked
 * up in the storages, and only one outside them depends on the user's answer. A path is normalised
 * and must then lie in a storage, so without a database no path is accepted.
 */
#include "db/transfer/DBImportedFilenames.h"

#include "db/transfer/DBTransferQuestionsIntf.h"

#include "db/intf/DBAccessIntf.h"

#include "core/Translate.h"

#include <QDir>
#include <QRegularExpression>

TDBImportedFilenames::TDBImportedFilenames(Ref<IDBAccess> iDatabase)
    : fDatabase(std::move(iDatabase))
{
}

TDBImportedFilenames::~TDBImportedFilenames() = default;

bool TDBImportedFilenames::IsURL(const QString& iFilename)
{
    // Two letters at least before "://", so that "C:/" stays a path.
    static const QRegularExpression sScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"));
    return iFilename.startsWith(QLatin1String("dbserver:"), Qt::CaseInsensitive)
        || sScheme.match(iFilename).hasMatch();
}

bool TDBImportedFilenames::Accept(const QString& iFilename, QString& oFilename, QString& oReason)
{
    const QString storagePrefix = QStringLiteral("/storages/");
    if (IsURL(iFilename)) {
        // A URL is used as written, without cleanPath, so one containing "/../" does not pass here
        // and goes on to the question.
        if (fDatabase
            && fDatabase->AdjustSingleFilenameBackward(iFilename).startsWith(storagePrefix)
            && !iFilename.contains(QLatin1String("/../"))) {
            oFilename = iFilename;
            return true;
        }
        // Empty means not asked yet. A refusal is kept as well, including the one that stands for
        // no installed questions.
        if (!fURLsAllowed) {
            const Ref<IDBTransferQuestions> questions = GetDBTransferQuestions();
            fURLsAllowed = questions && questions->AskAllowImportURLs(iFilename);
        }
        if (*fURLsAllowed) {
            oFilename = iFilename;
            return true;
        }
        oReason = _("[URL not allowed] %1").arg(iFilename);
        return false;
    }
    // Resolved before the tests below: "/storages/A/files/../../x" becomes "/storages/x", which
    // has no "/files/" part and is refused.
    QString name = QDir::cleanPath(QString(iFilename).replace(u'\\', u'/'));
    bool inside = false;
    if (fDatabase) {
        if (name.startsWith(storagePrefix)) {
            const QString storage = name.mid(storagePrefix.size()).section(u'/', 0, 0);
            // For "/storages/Main/files/a.mp3" the storage is "Main" and the rest "/files/a.mp3";
            // the database must also know a location for "Main".
            inside = name.mid(storagePrefix.size() + storage.size())
                         .startsWith(QLatin1String("/files/"))
                && !fDatabase->GetStorageLocation(storage).isEmpty();
        } else {
            inside = fDatabase->AdjustSingleFilenameBackward(name).startsWith(storagePrefix);
        }
    }
    if (!inside) {
        oReason = _("[outside the storages] %1").arg(iFilename);
        return false;
    }
    oFilename = name;
    return true;
}
