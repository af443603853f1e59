/*
 * Maps a form's own units to pixels: User mode uses a stored width and height, the other modes
 * derive them from the client's pixel size and dots per inch. Setting one extent freezes the other
 * at its present value.
 */
#include "scale.h"

#include "variant.h"

namespace rt {

void Scale::setMode(int mode, const ClientArea& client) {
    if (mode != User && mode != Twips && mode != Centimetres)
        throw RuntimeError("Invalid property value");
    if (mode == User)
        freeze(client);
    mode_ = mode;
}

float Scale::width(const ClientArea& client) const {
    if (mode_ == User)
        return width_;
    return static_cast<float>(client.pixels.width() / client.dpiX * unitsPerInch());
}

float Scale::height(const ClientArea& client) const {
    if (mode_ == User)
        return height_;
    return static_cast<float>(client.pixels.height() / client.dpiY * unitsPerInch());
}

void Scale::freeze(const ClientArea& client) {
    // Both extents are read before mode_ changes; in User mode width() and height() would return
    // the old stored values.
    width_ = width(client);
    height_ = height(client);
    mode_ = User;
}

void Scale::setWidth(float width, const ClientArea& client) {
    freeze(client);
    width_ = width;
}

void Scale::setHeight(float height, const ClientArea& client) {
    freeze(client);
    height_ = height;
}

QPointF Scale::toPixels(float x, float y, const ClientArea& client) const {
    const double w = width(client);
    const double h = height(client);
    // With 200 units across 400 pixels, x = 50 gives 50 * 400 / 200 = 100.
    return {double(x) * client.pixels.width() / w, double(y) * client.pixels.height() / h};
}

} // namespace rt
