#pragma once

// TPlayerXMLLayout: a player panel laid out by an XML file that the skin names instead of
// the standard arrangement. The root element's "Object" children place the panel's
// controls by name ("Waveform", "VolumeSlider", "Peakmeter", "<Key>Button") and the
// regions the panel paints itself ("Title", "Artist", "Name", "State", "Time", "Status",
// "ProgressBar"); "Container" children make panels that hold further elements; the root's
// "Height" is the panel's height. Controls and regions the file does not place stay
// hidden. The regions and panels are plain children that let mouse presses and drags
// through to the player panel. Main thread only.

#include <QHash>
#include <QRect>
#include <QSet>
#include <QString>

class QWidget;

class TPlayerXMLLayout {
public:
    // The regions the panel paints, in the order of the names above.
    static const QStringList& RegionNames();

    // Reads iFile and places iControls (by name) and the regions in iPanel; raises with
    // the reader's words when the file cannot be read or is no XML. A panel whose layout
    // failed keeps nothing of it.
    TPlayerXMLLayout(
        QWidget* iPanel, const QString& iFile, const QHash<QString, QWidget*>& iControls);
    ~TPlayerXMLLayout();
    TPlayerXMLLayout(const TPlayerXMLLayout&) = delete;
    TPlayerXMLLayout& operator=(const TPlayerXMLLayout&) = delete;

    // The region in panel coordinates; empty when the file did not place it.
    QRect Region(const QString& iName) const;
    bool Placed(const QWidget* iControl) const { return fPlaced.contains(iControl); }
    // The root's "Height"; iDefault without one.
    int Height(int iDefault) const { return fHeight > 0 ? fHeight : iDefault; }

private:
    QWidget* fPanel;
    QHash<QString, QWidget*> fRegions;
    QSet<const QWidget*> fPlaced;
    QList<QWidget*> fCreated;
    int fHeight = 0;
};
