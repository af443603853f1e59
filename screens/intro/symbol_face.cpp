/*
 * Decides whether a string can be drawn in the Symbol face and, if so, translates it to that
 * face's codes. Text and font are returned together because the codes are right only in that font.
 */
#include "screens/intro/symbol_face.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <optional>

namespace intro {
namespace {

const QString family = QStringLiteral("Standard Symbols PS");

// The Symbol face's codes of the characters the page takes from it: its own encoding, not Unicode.
std::optional<QChar> symbolCode(QChar character) {
    switch (character.unicode()) {
    case u'α':
        return QChar(u'a');
    case u'β':
        return QChar(u'b');
    case u'−':
        return QChar(u'-');
    case u'≤':
        return QChar(0xA3);
    case u'±':
        return QChar(0xB1);
    case u'=':
    case u'+':
    case u'(':
    case u')':
        return character;
    default:
        return std::nullopt;
    }
}

bool installed() {
    // QFontInfo reports the family really matched, so a substitute is noticed. The answer is kept
    // for the whole run.
    static const bool found = QFontInfo(symbolFont(12, false)).family().startsWith(family);
    return found;
}

} // namespace

QFont symbolFont(qreal points, bool italic) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

FaceText inSymbolFace(const QString& text, const QFont& symbol, const QFont& otherwise) {
    if (!installed())
        return {text, otherwise};
    const QFontMetricsF metrics(symbol);
    QString codes;
    for (const QChar character : text) {
        const std::optional<QChar> code = symbolCode(character);
        // One character without a code or glyph sends the whole string back untranslated, so codes
        // and Unicode never mix: "(α)" can become "(a)", but "αx" stays as it is.
        if (!code || !metrics.inFont(*code))
            return {text, otherwise};
        codes += *code;
    }
    return {codes, symbol};
}

} // namespace intro
