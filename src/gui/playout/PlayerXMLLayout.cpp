/*
 * Turns a layout file into placed child widgets and answers where the painted regions ended up.
 * The constructor checks the whole text as XML first, then adds one invisible region widget per
 * name to the panel's controls and hands both to the layout routine together. The set of placed
 * widgets is worked out from the names in the file, and Region() and Placed() rely on it later.
 */
#include "gui/playout/PlayerXMLLayout.h"

#include "gui/framework/ScreenObjectLayout.h"

#include "core/Exception.h"

#include <QFile>
#include <QWidget>
#include <QXmlStreamReader>

#include <functional>

namespace {

// Every name an element places, the containers' children included.
void CollectPlaced(const QList<TLayoutElement>& iElements, QSet<QString>& ioNames)
{
    // Only "Object" elements add a name; the recursion reaches those nested in containers at any
    // depth.
    for (const TLayoutElement& e : iElements) {
        if (e.Name == QLatin1String("Object"))
            ioNames.insert(e.Attributes.value(QStringLiteral("Name")));
        CollectPlaced(e.Children, ioNames);
    }
}

} // namespace

const QStringList& TPlayerXMLLayout::RegionNames()
{
    static const QStringList kNames { QStringLiteral("Title"), QStringLiteral("Artist"),
        QStringLiteral("Name"), QStringLiteral("State"), QStringLiteral("Time"),
        QStringLiteral("Status"), QStringLiteral("ProgressBar") };
    return kNames;
}

TPlayerXMLLayout::TPlayerXMLLayout(
    QWidget* iPanel, const QString& iFile, const QHash<QString, QWidget*>& iControls)
    : fPanel(iPanel)
{
    QFile file(iFile);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(
            QStringLiteral("Cannot open file \"%1\": %2").arg(iFile, file.errorString()));
    // The bytes are decoded as UTF-8 here, whatever encoding the XML declaration names.
    const QString text = QString::fromUtf8(file.readAll());
    QXmlStreamReader reader(text);
    if (!reader.readNextStartElement())
        throw Exception(
            reader.hasError() ? reader.errorString() : QStringLiteral("No root element"));
    bool ok = false;
    // A missing Height, or one such as "12.5" that is no whole number, becomes 0, and Height()
    // then answers the caller's default.
    fHeight = reader.attributes().value(QStringLiteral("Height")).toInt(&ok);
    if (!ok)
        fHeight = 0;
    // Only the root has been read so far. Running to the end brings out errors further down before
    // any widget is made or hidden.
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        throw Exception(reader.errorString());
    const QList<TLayoutElement> elements = ParseLayoutElements(text);

    QHash<QString, QWidget*> controls = iControls;
    for (const QString& name : RegionNames()) {
        auto* region = new QWidget(fPanel);
        region->setObjectName(QStringLiteral("region") + name);
        region->hide();
        fRegions.insert(name, region);
        // A region replaces a control of the same name in this map, so such a control would stay
        // hidden.
        controls.insert(name, region);
    }
    // What the file does not place stays hidden.
    for (QWidget* control : iControls)
        control->hide();
    QSet<QString> placed;
    CollectPlaced(elements, placed);
    for (auto it = controls.cbegin(); it != controls.cend(); ++it)
        if (placed.contains(it.key()))
            fPlaced.insert(it.value());
    LayoutScreenObjects(fPanel, controls, elements, &fCreated);
}

TPlayerXMLLayout::~TPlayerXMLLayout()
{
    // The regions are children within the panel, so the panel has to outlive this object.
    for (QWidget* region : fRegions)
        delete region;
}

QRect TPlayerXMLLayout::Region(const QString& iName) const
{
    // An unknown name gives a null pointer and so an empty rectangle. isHidden() is asked instead
    // of isVisible() because the latter is also false while the panel itself is not shown.
    const QWidget* region = fRegions.value(iName);
    if (!region || !fPlaced.contains(region) || region->isHidden())
        return {};
    // A region may sit inside a container, where its own position is relative to that container;
    // mapTo() converts it to panel coordinates.
    return QRect(region->mapTo(fPanel, QPoint(0, 0)), region->size());
}
