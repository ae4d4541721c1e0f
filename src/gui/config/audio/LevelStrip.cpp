/*
 * Lays out a caption and a meter in one row and hands both out through the reference parameters,
 * while the strip owns them as their Qt parent.
 */
#include "gui/config/audio/LevelStrip.h"

#include "gui/widgets/Peakmeter.h"

#include <QHBoxLayout>
#include <QLabel>

QWidget* NewLevelStrip(QWidget* iOwner, const Ref<IInstanceData>& iInstance, const QString& iName,
    const QString& iCaption, QLabel*& oCaption, TPeakmeter*& oMeter)
{
    auto* strip = new QWidget(iOwner);
    strip->setObjectName(iName);
    strip->setFixedHeight(32);
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(4, 2, 4, 2);
    oCaption = new QLabel(iCaption, strip);
    oCaption->setObjectName(iName + QStringLiteral("Caption"));
    oCaption->setFixedWidth(46);
    layout->addWidget(oCaption);
    try {
        oMeter = new TPeakmeter(strip, iInstance);
        oMeter->SetOrientation(poHorizontal);
        layout->addWidget(oMeter, 1);
    } catch (const std::exception&) {
        // A throwing constructor never assigns oMeter, so it is nulled here for the caller to
        // test. The stretch takes the meter's place in the row.
        oMeter = nullptr;
        layout->addStretch(1);
    }
    return strip;
}
