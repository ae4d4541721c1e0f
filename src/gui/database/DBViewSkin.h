#pragma once

// TDBViewSkin: what a list or tree of the database program's main window takes of the
// skin: its font, the form's unless the sections name one ("FontName", "FontSize",
// "FontStyle"), and its node height ("NodeHeight"; the font's height in pixels plus 7 when
// the skin names none; 18 without a skin manager). Apply gives a view that font and every
// node that height. Main thread only.

#include <QFont>
#include <QStringList>

class ISkinManager;
class QTreeView;

struct TDBViewSkin {
    QFont Font;
    int NodeHeight = 18;

    // iSections in order, later values winning ("Database", "DatabaseTree").
    static TDBViewSkin Read(
        ISkinManager* iSkin, const QStringList& iSections, const QFont& iFormFont);
    void Apply(QTreeView* iView) const;
};
