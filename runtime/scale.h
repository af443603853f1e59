#pragma once

#include <QPointF>
#include <QSize>

namespace rt {

/// A form's client area as the scale sees it: its size in pixels and the screen's logical resolution.
struct ClientArea {
    QSize pixels;
    double dpiX = 96.0;
    double dpiY = 96.0;
};

/// A form's coordinate system: ScaleMode 0 (user units fixed by ScaleWidth and ScaleHeight), 1 (twips) or
/// 7 (centimetres), with the origin at the top-left corner of the client area and y growing downwards. In the
/// fixed units of modes 1 and 7 the extents follow the client area; user units stretch over whatever client
/// area there is when something is drawn.
class Scale {
public:
    static constexpr int User = 0;
    static constexpr int Twips = 1;
    static constexpr int Centimetres = 7;

    int mode() const { return mode_; }
    /// Switching to the user scale keeps the current extents; a fixed unit recomputes them from the client.
    void setMode(int mode, const ClientArea& client);

    float width(const ClientArea& client) const;
    float height(const ClientArea& client) const;
    /// Setting an extent fixes both at their current values first and makes the scale a user scale.
    void setWidth(float width, const ClientArea& client);
    void setHeight(float height, const ClientArea& client);

    /// The point in pixels of the client area, fractional: pixel k covers [k, k + 1).
    QPointF toPixels(float x, float y, const ClientArea& client) const;

private:
    void freeze(const ClientArea& client);
    double unitsPerInch() const { return mode_ == Centimetres ? 2.54 : 1440.0; }

    int mode_ = Twips;
    float width_ = 0.0f;
    float height_ = 0.0f;
};

// Inline: every drawn point goes through these.
inline float Scale::width(const ClientArea& client) const {
    if (mode_ == User)
        return width_;
    return static_cast<float>(client.pixels.width() / client.dpiX * unitsPerInch());
}

inline float Scale::height(const ClientArea& client) const {
    if (mode_ == User)
        return height_;
    return static_cast<float>(client.pixels.height() / client.dpiY * unitsPerInch());
}

inline QPointF Scale::toPixels(float x, float y, const ClientArea& client) const {
    const double w = width(client);
    const double h = height(client);
    return {double(x) * client.pixels.width() / w, double(y) * client.pixels.height() / h};
}

} // namespace rt
