#pragma once

#include <QFont>
#include <QString>

namespace intro {

/// Text as it is drawn in one face; in the Symbol face its characters are that face's own codes.
struct FaceText {
    QString text;
    QFont font;
};

/// The Symbol face (Standard Symbols PS, whose metrics are Symbol's), upright or slanted, never merged with
/// another face.
QFont symbolFont(qreal points, bool italic);

/// The text in the Symbol face's codes when that face is installed and holds every character of it;
/// otherwise the text as it is in the other font.
FaceText inSymbolFace(const QString& text, const QFont& symbol, const QFont& otherwise);

} // namespace intro
