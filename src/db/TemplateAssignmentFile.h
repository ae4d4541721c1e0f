#pragma once

// The weekly template assignment file: one condition's grid of one template kind and
// sub-playlist (which of them is not stored; the reader and writer name them). Root
// element "TemplateAssignments" with one "TemplateAssignment" element per non-empty cell,
// its attributes "Day" (1 = Monday ... 7 = Sunday, whatever the first day of the week),
// "Hour" (0 to 23) and "Template" (the template's ID), written day by day, hour by hour.

#include "db/intf/TemplateAssignment.h"

#include <QByteArray>

class ISXMLDocument;

// The document in UTF-8 with the declaration version "1.0" and encoding "UTF-8", indented.
QByteArray WriteTemplateAssignmentFile(
    TAssignmentArray& iTable, TDBTemplateAssignmentCondition iCondition);
// False, with nothing changed, when the root element is not "TemplateAssignments".
// Otherwise the condition's 7 x 24 cells are cleared (the other conditions stay) and every
// element with a Day of 1 to 7 and an Hour of 0 to 23 fills its cell; the others are
// skipped. The IDs are taken as they stand.
bool ReadTemplateAssignmentFile(const Ref<ISXMLDocument>& iDocument, TAssignmentArray& ioTable,
    TDBTemplateAssignmentCondition iCondition);
