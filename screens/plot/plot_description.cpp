#include "screens/plot/plot_description.h"

#include "runtime/numbers.h"

#include <QWidget>

#include <array>
#include <optional>

namespace screens {
namespace {

constexpr int paletteSize = 16;

QString number(const rt::Variant& value) {
    return rt::Str(value.toDouble());
}

// The figure and the values it is drawn from, when all of them are numbers.
std::optional<QString> curveWords(const curves::CurveValues& v) {
    const bool conic = v.Eli == rt::Variant(std::int16_t{1}) || v.Ipe == rt::Variant(std::int16_t{2});
    if (!v.Pot.isNumber())
        return std::nullopt;
    if (conic && v.Amag.isNumber() && v.Amin.isNumber())
        return QString("%1, semiasse maggiore %2, semiasse minore %3, potenza %4")
            .arg(v.Eli == rt::Variant(std::int16_t{1}) ? "ellisse" : "iperbole", number(v.Amag),
                 number(v.Amin), number(v.Pot));
    if (v.Par == rt::Variant(std::int16_t{3}) && v.Param.isNumber())
        return QString("parabola, parametro %1, potenza %2").arg(number(v.Param), number(v.Pot));
    return std::nullopt;
}

} // namespace

QString paletteColourName(int n) {
    static const std::array<const char*, paletteSize> names = {
        "nero",         "blu scuro",      "verde",         "ciano",      "rosso",        "magenta",
        "giallo",       "grigio chiaro",  "grigio scuro",  "blu chiaro", "verde chiaro", "ciano chiaro",
        "rosso chiaro", "magenta chiaro", "giallo chiaro", "bianco"};
    return QString::fromUtf8(names.at(static_cast<std::size_t>(n)));
}

PlotDescription::PlotDescription(QWidget& surface) : surface_(surface) {
    show();
}

void PlotDescription::curvePlotted(const curves::CurveValues& values, std::int16_t counter) {
    const std::optional<QString> words = curveWords(values);
    if (!words)
        return;
    const int colour = (counter % paletteSize + paletteSize) % paletteSize;
    curves_.push_back({values, colour});
    numbered_ << QString("%1) %2, in %3").arg(curves_.size()).arg(*words, paletteColourName(colour));
    show();
}

void PlotDescription::cleared() {
    curves_.clear();
    numbered_.clear();
    show();
}

QString PlotDescription::text() const {
    if (curves_.empty())
        return QStringLiteral("Piano cartesiano senza curve");
    return QString("Piano cartesiano con %1 %2: %3.")
        .arg(curves_.size())
        .arg(curves_.size() == 1 ? "curva" : "curve", numbered_.join("; "));
}

void PlotDescription::show() {
    surface_.setAccessibleDescription(text());
    if (changed_)
        changed_();
}

} // namespace screens
