#include "gui/framework/FontConfig.h"

#include "core/ConfigIntf.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

void TFontConfig::Load(const Ref<IConfigValues>& iValues, const QString& iPrefix)
{
    const QString name = iValues->ReadString(iPrefix + QStringLiteral("FontName"), QString());
    if (!name.isEmpty())
        Name = name;
    Size = iValues->ReadInteger(iPrefix + QStringLiteral("FontSize"), Size);
    Style = LettersToFontStyle(
        iValues->ReadString(iPrefix + QStringLiteral("FontStyle"), QString()), Style);
    Color.FromString(iValues->ReadString(iPrefix + QStringLiteral("FontColor"), QString()));
}

int TFontConfig::GetHeight() const
{
    double dpi = 96;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QScreen* screen = QGuiApplication::primaryScreen())
            dpi = screen->logicalDotsPerInchY();
    }
    return -static_cast<int>(std::lround(Size * dpi / 72.0));
}

QFont TFontConfig::ToFont() const
{
    QFont font(Name);
    font.setPointSize(Size > 0 ? Size : 1);
    font.setBold((Style & fsBold) != 0);
    font.setItalic((Style & fsItalic) != 0);
    font.setUnderline((Style & fsUnderline) != 0);
    font.setStrikeOut((Style & fsStrikeOut) != 0);
    return font;
}
