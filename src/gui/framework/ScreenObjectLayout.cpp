#include "gui/framework/ScreenObjectLayout.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMargins>
#include <QPointer>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace {

enum TDock { dkNone, dkTop, dkBottom, dkLeft, dkRight, dkClient };

// The object name of a parent's arranger.
constexpr const char* kName = "screenObjectDocking";

struct TDocked {
    QPointer<QWidget> Control;
    QMargins Margins;
};

// Keeps the docked children of one parent in place: top ones from the top down in
// order, bottom ones from the bottom up (the last lowest), then left ones from the left,
// right ones so that they stand left to right in order at the right edge, and the client
// ones in what is left.
class TDockArranger : public QObject {
public:
    explicit TDockArranger(QWidget* iParent)
        : QObject(iParent)
        , fParent(iParent)
    {
        setObjectName(QLatin1String(kName));
        iParent->installEventFilter(this);
    }

    void Add(TDock iDock, QWidget* iControl, const QMargins& iMargins)
    {
        for (auto& group : fGroups)
            std::erase_if(
                group, [&](const TDocked& iDocked) { return iDocked.Control == iControl; });
        if (iDock != dkNone)
            fGroups[iDock].push_back({ iControl, iMargins });
    }

    void Arrange()
    {
        QRect free = fParent->contentsRect();
        auto place = [](const TDocked& iDocked, const QRect& iSlot) {
            iDocked.Control->setGeometry(iSlot.marginsRemoved(iDocked.Margins));
            // A hidden panel gets no resize event: arrange its content now.
            if (QObject* inner = iDocked.Control->findChild<QObject*>(
                    QLatin1String(kName), Qt::FindDirectChildrenOnly))
                static_cast<TDockArranger*>(inner)->Arrange();
        };
        auto outer = [](const TDocked& iDocked) {
            return iDocked.Control->size().grownBy(iDocked.Margins);
        };
        for (const TDocked& d : fGroups[dkTop]) {
            const int h = outer(d).height();
            place(d, QRect(free.left(), free.top(), free.width(), h));
            free.setTop(free.top() + h);
        }
        for (auto it = fGroups[dkBottom].rbegin(); it != fGroups[dkBottom].rend(); ++it) {
            const int h = outer(*it).height();
            place(*it, QRect(free.left(), free.bottom() + 1 - h, free.width(), h));
            free.setBottom(free.bottom() - h);
        }
        for (const TDocked& d : fGroups[dkLeft]) {
            const int w = outer(d).width();
            place(d, QRect(free.left(), free.top(), w, free.height()));
            free.setLeft(free.left() + w);
        }
        for (auto it = fGroups[dkRight].rbegin(); it != fGroups[dkRight].rend(); ++it) {
            const int w = outer(*it).width();
            place(*it, QRect(free.right() + 1 - w, free.top(), w, free.height()));
            free.setRight(free.right() - w);
        }
        for (const TDocked& d : fGroups[dkClient])
            place(d, free);
    }

    static TDockArranger* For(QWidget* iParent)
    {
        if (QObject* existing
            = iParent->findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly))
            return static_cast<TDockArranger*>(existing);
        return new TDockArranger(iParent);
    }

protected:
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override
    {
        if (iWatched == fParent && iEvent->type() == QEvent::Resize)
            Arrange();
        return false;
    }

private:
    QWidget* fParent;
    std::vector<TDocked> fGroups[dkClient + 1];
};

TDock DockOf(const QString& iAlign)
{
    if (iAlign == QLatin1String("Top"))
        return dkTop;
    if (iAlign == QLatin1String("Bottom"))
        return dkBottom;
    if (iAlign == QLatin1String("Left"))
        return dkLeft;
    if (iAlign == QLatin1String("Right"))
        return dkRight;
    if (iAlign == QLatin1String("Client") || iAlign == QLatin1String("Fill"))
        return dkClient;
    return dkNone;
}

int Number(const TLayoutElement& iElement, const char* iKey, int iDefault, bool* oFound = nullptr)
{
    bool ok = false;
    const int value = iElement.Attributes.value(QString::fromLatin1(iKey)).trimmed().toInt(&ok);
    if (oFound)
        *oFound = ok;
    return ok ? value : iDefault;
}

const char* const kMarginsProperty = "screenObjectMargins";

void LayoutInto(QWidget* iParent, const QHash<QString, QWidget*>& iControls,
    const QList<TLayoutElement>& iElements, QList<QWidget*>* oCreatedPanels)
{
    TDockArranger* arranger = TDockArranger::For(iParent);
    for (const TLayoutElement& element : iElements) {
        QWidget* control = nullptr;
        if (element.Name == QLatin1String("Object")) {
            control = iControls.value(element.Attributes.value(QStringLiteral("Name")));
            if (!control)
                continue;
        } else if (element.Name == QLatin1String("Container")) {
            auto* panel = new QFrame(iParent);
            panel->setFrameShape(QFrame::NoFrame);
            if (oCreatedPanels)
                oCreatedPanels->append(panel);
            control = panel;
        } else {
            continue;
        }
        control->setParent(iParent);
        control->setVisible(true);
        bool hasWidth = false;
        bool hasHeight = false;
        const QRect old = control->geometry();
        control->setGeometry(Number(element, "Left", old.left()), Number(element, "Top", old.top()),
            Number(element, "Width", old.width(), &hasWidth),
            Number(element, "Height", old.height(), &hasHeight));
        if (auto* label = qobject_cast<QLabel*>(control); label && !hasWidth && !hasHeight)
            label->adjustSize();
        const QMargins current = control->property(kMarginsProperty).value<QMargins>();
        const int margin = Number(element, "Margin", -1);
        auto side = [&](const char* iKey, int iCurrent) {
            return Number(element, iKey, margin >= 0 ? margin : iCurrent);
        };
        const QMargins margins(side("MarginLeft", current.left()), side("MarginTop", current.top()),
            side("MarginRight", current.right()), side("MarginBottom", current.bottom()));
        control->setProperty(kMarginsProperty, QVariant::fromValue(margins));
        arranger->Add(DockOf(element.Attributes.value(QStringLiteral("Align"))), control, margins);
        if (element.Name == QLatin1String("Container"))
            LayoutInto(control, iControls, element.Children, oCreatedPanels);
    }
    arranger->Arrange();
}

TLayoutElement ReadElement(QXmlStreamReader& ioReader)
{
    TLayoutElement element;
    element.Name = ioReader.name().toString();
    for (const QXmlStreamAttribute& attribute : ioReader.attributes())
        element.Attributes.insert(attribute.name().toString(), attribute.value().toString());
    while (ioReader.readNextStartElement())
        element.Children.append(ReadElement(ioReader));
    return element;
}

} // namespace

QList<TLayoutElement> ParseLayoutElements(const QString& iXml)
{
    QXmlStreamReader reader(iXml);
    if (!reader.readNextStartElement())
        return {};
    const TLayoutElement root = ReadElement(reader);
    return reader.hasError() ? QList<TLayoutElement>() : root.Children;
}

void LayoutScreenObjects(QWidget* iParent, const QHash<QString, QWidget*>& iControls,
    const QList<TLayoutElement>& iElements, QList<QWidget*>* oCreatedPanels)
{
    LayoutInto(iParent, iControls, iElements, oCreatedPanels);
}

void ApplyZOrder(const QList<QPair<QWidget*, int>>& iControls)
{
    QList<QPair<QWidget*, int>> sorted = iControls;
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const auto& iA, const auto& iB) { return iA.second < iB.second; });
    for (const auto& entry : sorted)
        if (entry.first)
            entry.first->raise();
}
