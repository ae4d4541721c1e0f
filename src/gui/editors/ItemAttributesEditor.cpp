/*
 * Turns a name=value list into table rows and the rows back into a list. SetValues rebuilds the
 * table and remembers the loaded names in upper case; GetValues uses them to tell an emptied
 * attribute from one that was never set. An edit by the user fires cellChanged, which keeps an
 * empty row at the end.
 */
#include "gui/editors/ItemAttributesEditor.h"

#include "playlist/PlaylistItemIntf.h"

#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

TItemAttributesEditor::TItemAttributesEditor(
    QWidget* iParent, const Ref<IStandardAttributeList>& iStandard)
    : QWidget(iParent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fTable = new QTableWidget(0, 2, this);
    fTable->setHorizontalHeaderLabels({ QStringLiteral("Name"), QStringLiteral("Value") });
    fTable->horizontalHeader()->setStretchLastSection(true);
    fTable->verticalHeader()->hide();
    fTable->setTabKeyNavigation(true);
    layout->addWidget(fTable);
    if (iStandard)
        for (std::int32_t i = 0; i < iStandard->GetCount(); ++i)
            if (const Ref<IStandardAttribute> attribute = iStandard->GetItem(i))
                fStandardNames << attribute->GetName();
    connect(fTable, &QTableWidget::cellChanged, this, [this](int, int) { KeepAnEmptyRow(); });
    // Runs after fStandardNames is filled, so the table starts with the standard rows and one
    // empty row.
    SetValues({});
}

void TItemAttributesEditor::AddRow(const QString& iName, const QString& iValue, bool iFixedName)
{
    const int row = fTable->rowCount();
    fTable->insertRow(row);
    auto* name = new QTableWidgetItem(iName);
    if (iFixedName)
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    fTable->setItem(row, 0, name);
    fTable->setItem(row, 1, new QTableWidgetItem(iValue));
}

void TItemAttributesEditor::KeepAnEmptyRow()
{
    const int last = fTable->rowCount() - 1;
    // The name alone decides: typing a name into the last row adds a new one, typing only a value
    // does not.
    if (last >= 0 && fTable->item(last, 0) && fTable->item(last, 0)->text().isEmpty())
        return;
    const QSignalBlocker blocker(fTable);
    AddRow(QString(), QString(), false);
}

void TItemAttributesEditor::SetValues(const Ref<IStrings>& iValues)
{
    // Without the blocker the first named row would set off KeepAnEmptyRow, and empty rows would
    // land between the loaded ones.
    const QSignalBlocker blocker(fTable);
    fTable->setRowCount(0);
    fLoadedNames.clear();
    QStringList names;
    QStringList values;
    if (iValues)
        for (int i = 0; i < iValues->GetCount(); ++i) {
            names << iValues->GetName(i);
            values << iValues->GetValueFromIndex(i);
            fLoadedNames.insert(names.last().toUpper());
        }
    for (const QString& standard : fStandardNames) {
        const auto found = names.indexOf(standard, 0);
        AddRow(standard, found >= 0 ? values[found] : QString(), true);
    }
    for (int i = 0; i < names.size(); ++i)
        if (!fStandardNames.contains(names[i]))
            AddRow(names[i], values[i], false);
    AddRow(QString(), QString(), false);
}

Ref<IStrings> TItemAttributesEditor::GetValues() const
{
    Ref<IStrings> result = CreateStrings();
    for (int row = 0; row < fTable->rowCount(); ++row) {
        const QString name
            = fTable->item(row, 0) ? fTable->item(row, 0)->text().trimmed() : QString();
        const QString value = fTable->item(row, 1) ? fTable->item(row, 1)->text() : QString();
        // A loaded "Mood=Calm" whose value is emptied comes back as "Mood=", while a standard
        // attribute that was not loaded and is still blank is left out. Names are compared in
        // upper case, as SetValues stored them.
        if (name.isEmpty() || (value.isEmpty() && !fLoadedNames.contains(name.toUpper())))
            continue;
        result->Add(name + QLatin1Char('=') + value);
    }
    return result;
}

void TItemAttributesEditor::SetItem(const Ref<IPlaylistItem>& iItem)
{
    fItem = iItem;
}
