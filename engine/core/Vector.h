#pragma once

namespace ks {

/// A position, direction or extent in the world, measured in spaces (one
/// space is one character cell). x grows to the right, y grows downwards.
class Vector {
public:
    /// The zero vector.
    Vector() = default;
    /// The vector (x, y).
    Vector(float x, float y);

    /// The horizontal component.
    float getX() const { return m_x; }
    /// The vertical component.
    float getY() const { return m_y; }
    /// Sets the horizontal component.
    void setX(float x) { m_x = x; }
    /// Sets the vertical component.
    void setY(float y) { m_y = y; }
    /// Sets both components.
    void setXY(float x, float y);

    /// The length. The squared sum is single precision; the root is taken in
    /// double precision and rounded back.
    float getMagnitude() const;
    /// Scales to unit length; a zero vector stays zero.
    void normalize();
    /// Multiplies both components by s.
    void scale(float s);

    /// The component-wise sum.
    Vector operator+(const Vector& other) const;
    /// The component-wise difference.
    Vector operator-(const Vector& other) const;
    /// Adds the other vector to this one.
    Vector& operator+=(const Vector& other);
    /// Whether both components are exactly equal.
    bool operator==(const Vector& other) const;
    /// Whether a component differs.
    bool operator!=(const Vector& other) const;

private:
    float m_x = 0.0f;
    float m_y = 0.0f;
};

} // namespace ks
