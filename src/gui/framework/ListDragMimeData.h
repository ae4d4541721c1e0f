#pragma once

// The drag data of a list tree view: the dragged items as the list's XML text under the
// list's clipboard format ("Quorvane " and the list's element name) and as plain text,
// plus the view the drag started in, through which a view in this process takes the items
// themselves (ISerializableListDragSource). Main thread only.

#include <QMimeData>
#include <QPointer>

class QWidget;

class TListDragMimeData : public QMimeData {
    Q_OBJECT
public:
    explicit TListDragMimeData(QWidget* iSource);
    QWidget* Source() const;

private:
    QPointer<QWidget> fSource;
};
