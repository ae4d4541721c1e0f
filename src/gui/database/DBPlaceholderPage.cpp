/*
 * Builds a page with one centred, wrapping label that shows the given text.
 */
#include "gui/database/DBPlaceholderPage.h"

#include <QLabel>
#include <QVBoxLayout>

TDBPlaceholderPage::TDBPlaceholderPage(
    QWidget* iOwner, const QString& iStation, const QString& iName, const QString& iText)
    : QWidget(iOwner)
    , fStation(iStation)
{
    // The prefixes keep the two object names apart: "Log" gives "tsLog" and "lblLog".
    setObjectName(QStringLiteral("ts") + iName);
    auto* layout = new QVBoxLayout(this);
    lblPlaceholder = new QLabel(iText, this);
    lblPlaceholder->setObjectName(QStringLiteral("lbl") + iName);
    lblPlaceholder->setWordWrap(true);
    lblPlaceholder->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblPlaceholder);
}

TDBPlaceholderPage::~TDBPlaceholderPage() = default;
