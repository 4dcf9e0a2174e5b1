#pragma once

namespace ks {

// A position, direction or extent in the world, measured in spaces (one
// space is one character cell). x grows to the right, y grows downwards.
class Vector {
public:
    Vector() = default;
    Vector(float x, float y);

    float getX() const { return m_x; }
    float getY() const { return m_y; }
    void setX(float x) { m_x = x; }
    void setY(float y) { m_y = y; }
    void setXY(float x, float y);

    // The length. The squared sum is single precision; the root is taken in
    // double precision and rounded back.
    float getMagnitude() const;
    // Scales to unit length; a zero vector stays zero.
    void normalize();
    void scale(float s);

    Vector operator+(const Vector& other) const;
    Vector operator-(const Vector& other) const;
    Vector& operator+=(const Vector& other);
    bool operator==(const Vector& other) const;
    bool operator!=(const Vector& other) const;

private:
    float m_x = 0.0f;
    float m_y = 0.0f;
};

} // namespace ks
