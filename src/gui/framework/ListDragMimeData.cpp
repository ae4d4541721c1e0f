#include "gui/framework/ListDragMimeData.h"

#include <QWidget>

TListDragMimeData::TListDragMimeData(QWidget* iSource)
    : fSource(iSource)
{
}

QWidget* TListDragMimeData::Source() const
{
    return fSource;
}
