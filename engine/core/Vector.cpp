/*
 * Implements a pair of floats with its arithmetic; scale, normalize and += change the vector in
 * place, while + and - return a new one.
 */
#include "engine/core/Vector.h"

#include <cmath>

namespace ks {

Vector::Vector(float x, float y) : m_x(x), m_y(y) {}

void Vector::setXY(float x, float y) {
    m_x = x;
    m_y = y;
}

float Vector::getMagnitude() const {
    const float squared = m_x * m_x + m_y * m_y;
    // Only the root is taken in double; the sum of squares is already rounded to float.
    return static_cast<float>(std::sqrt(static_cast<double>(squared)));
}

void Vector::normalize() {
    const float length = getMagnitude();
    // A zero vector has no direction and stays as it is, which avoids dividing by zero; (3, 4)
    // becomes (0.6, 0.8).
    if (length > 0.0f) {
        m_x /= length;
        m_y /= length;
    }
}

void Vector::scale(float s) {
    m_x *= s;
    m_y *= s;
}

Vector Vector::operator+(const Vector& other) const { return Vector(m_x + other.m_x, m_y + other.m_y); }

Vector Vector::operator-(const Vector& other) const { return Vector(m_x - other.m_x, m_y - other.m_y); }

Vector& Vector::operator+=(const Vector& other) {
    m_x += other.m_x;
    m_y += other.m_y;
    return *this;
}

// The comparison is exact, so results that differ only by rounding are unequal.
bool Vector::operator==(const Vector& other) const { return m_x == other.m_x && m_y == other.m_y; }

bool Vector::operator!=(const Vector& other) const { return !(*this == other); }

} // namespace ks
