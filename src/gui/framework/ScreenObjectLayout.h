#pragma once

// The layout of screen objects inside a player or main window, read from XML elements:
// "Object" elements place an existing control by its "Name", "Container" elements make a
// panel that holds further elements. "Left", "Top", "Width" and "Height" set the bounds,
// "Margin" and "MarginLeft" ... the margins, and "Align" ("Top", "Bottom", "Left",
// "Right", "Client" or "Fill") docks the control to a side of its parent; docked
// controls keep their places when the parent is resized. Unknown names and attributes
// that are no numbers are passed over. Main thread only.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

class QWidget;

struct TLayoutElement {
    QString Name; // "Object" or "Container"
    QHash<QString, QString> Attributes;
    QList<TLayoutElement> Children;
};

// The elements below the root element of iXml; empty for text that is no XML.
QList<TLayoutElement> ParseLayoutElements(const QString& iXml);

void LayoutScreenObjects(QWidget* iParent, const QHash<QString, QWidget*>& iControls,
    const QList<TLayoutElement>& iElements, QList<QWidget*>* oCreatedPanels = nullptr);

// Brings the controls to the front in ascending order of their numbers, equal numbers in
// list order; entries without a control are passed over.
void ApplyZOrder(const QList<QPair<QWidget*, int>>& iControls);
