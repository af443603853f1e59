/*
 * Puts the three formula blocks into Italian sentences for a screen reader. Each line is a left
 * side from projection followed by its own right side, and pair joins the two lines into one
 * announcement. The wording has to follow the boxes built in formula_blocks.cpp, block by block.
 */
#include "screens/intro/formula_speech.h"

#include <stdexcept>

namespace intro {
namespace {

// The left side that every line shares: a length times cos β or sin β, equal to the coordinate.
QString projection(const QString& length, const QString& function, const QString& coordinate) {
    // Ends with a space so that the right side can be appended directly: "O A segnato per coseno
    // di beta uguale x uguale " and then "q per radice".
    return QString("%1 per %2 di beta uguale %3 uguale ").arg(length, function, coordinate);
}

QString pair(const QString& first, const QString& second) {
    return QString("Sistema di due equazioni. Prima: %1. Seconda: %2.").arg(first, second);
}

// These strings are built during static initialization, so spokenFormula must not be called from
// another file's static initializer.
const QString segment = QStringLiteral("O A segnato");
const QString enclosed = QStringLiteral("parentesi p più x chiusa parentesi");
const QString parabolaFactor = QStringLiteral("Par fratto parentesi 1 meno coseno di beta chiusa parentesi");

} // namespace

QString spokenFormula(int block) {
    switch (block) {
    case 1:
        return pair(projection(segment, "coseno", "x") + "q per radice P-esima di coseno quadrato di alfa",
                    projection(segment, "seno", "y") + "m per radice P-esima di seno quadrato di alfa");
    case 2:
        return pair(projection(segment, "coseno", "x") + "q fratto radice P-esima di coseno quadrato di alfa",
                    projection(segment, "seno", "y") + "m per radice P-esima di tangente quadrata di alfa");
    case 3:
        // The factor has no space at either end: projection supplies the one before it, the next
        // literal the one after.
        return pair(projection(enclosed, "coseno", "x") + parabolaFactor +
                        " per radice P-esima di coseno quadrato di beta",
                    projection(enclosed, "seno", "y") + parabolaFactor +
                        " per radice P-esima di seno quadrato di beta");
    default:
        throw std::out_of_range("no formula block with this number");
    }
}

} // namespace intro
