/*
 * Writes one condition's week grid as an XML document and reads such a document back into the grid
 * of a condition the caller names. The writer leaves out empty cells, so the reader has to clear
 * the grid before it fills it; a cell without an element then ends up empty.
 */
#include "db/intf/TemplateAssignmentFile.h"

#include "core/SimpleXMLIntf.h"

namespace {

const QString kRootElement = QStringLiteral("TemplateAssignments");

int AttributeNumber(const Ref<ISXMLNode>& iNode, const QString& iName, int iDefault)
{
    // A missing or malformed number takes the default. The reader passes 0 for the day and -1 for
    // the hour, both out of range, so that such an element is dropped.
    bool ok = false;
    const int value = iNode->GetAttribute(iName).trimmed().toInt(&ok);
    return ok ? value : iDefault;
}

} // namespace

QByteArray WriteTemplateAssignmentFile(
    TAssignmentArray& iTable, TDBTemplateAssignmentCondition iCondition)
{
    const Ref<ISXMLDocument> document = CreateXMLDoc();
    const Ref<ISXMLNode> root = document->CreateElement(kRootElement);
    document->SetDocumentElement(root);
    for (int day = 1; day <= 7; ++day)
        for (int hour = 0; hour < 24; ++hour) {
            const QString& id = iTable.At(iCondition, day, hour);
            if (id.isEmpty())
                continue;
            const Ref<ISXMLNode> cell = root->AddChild(QStringLiteral("TemplateAssignment"));
            cell->SetAttribute(QStringLiteral("Day"), QString::number(day));
            cell->SetAttribute(QStringLiteral("Hour"), QString::number(hour));
            cell->SetAttribute(QStringLiteral("Template"), id);
        }
    return document->GetXMLUTF8(true);
}

bool ReadTemplateAssignmentFile(const Ref<ISXMLDocument>& iDocument, TAssignmentArray& ioTable,
    TDBTemplateAssignmentCondition iCondition)
{
    const Ref<ISXMLNode> root = iDocument ? iDocument->GetDocumentElement() : nullptr;
    if (!root || root->GetNodeName() != kRootElement)
        return false;
    for (int day = 1; day <= 7; ++day)
        for (int hour = 0; hour < 24; ++hour)
            ioTable.At(iCondition, day, hour).clear();
    // The path spells out the root name, so a change of kRootElement has to be made here as well.
    const Ref<ISXMLNodeList> cells
        = root->SelectNodes(QStringLiteral("/TemplateAssignments/TemplateAssignment"));
    for (int i = 0; cells && i < cells->GetCount(); ++i) {
        const Ref<ISXMLNode> cell = cells->GetItem(i);
        const int day = AttributeNumber(cell, QStringLiteral("Day"), 0);
        const int hour = AttributeNumber(cell, QStringLiteral("Hour"), -1);
        if (day >= 1 && day <= 7 && hour >= 0 && hour <= 23)
            ioTable.At(iCondition, day, hour) = cell->GetAttribute(QStringLiteral("Template"));
    }
    return true;
}
