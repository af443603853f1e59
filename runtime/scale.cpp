/*
 * Changes of mode or extent, where every path into user units first captures the current extents
 * through freeze.
 */
#include "runtime/scale.h"

#include "base/runtime_error.h"

namespace rt {

void Scale::setMode(int mode, const ClientArea& client) {
    if (mode != User && mode != Twips && mode != Centimetres)
        throw RuntimeError("Invalid property value");
    if (mode == User)
        freeze(client);
    mode_ = mode;
}

void Scale::freeze(const ClientArea& client) {
    width_ = width(client);
    height_ = height(client);
    // Set last: once the mode is User, width() and height() return the stored fields instead of
    // measuring the client.
    mode_ = User;
}

void Scale::setWidth(float width, const ClientArea& client) {
    freeze(client);
    width_ = width;
}

void Scale::setHeight(float height, const ClientArea& client) {
    // Freezing after the assignment would overwrite the new height when leaving a fixed unit.
    freeze(client);
    height_ = height;
}

} // namespace rt
