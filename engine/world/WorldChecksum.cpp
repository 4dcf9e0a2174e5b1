#include "engine/world/WorldChecksum.h"

#include "engine/world/Object.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/WorldManager.h"

#include <cstring>
#include <string>

namespace ks {

namespace {

// The float's bits as they lie in memory. Copied rather than bit-cast, which
// the web build's older C++ library lacks; both give the same bits.
std::uint32_t bitsOf(float value) {
    static_assert(sizeof(float) == sizeof(std::uint32_t), "a float is 32 bits");
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// 64-bit FNV-1a, fed one value at a time.
class Fnv1a {
public:
    void add(std::uint64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            m_sum ^= (value >> (8 * byte)) & 0xFFu;
            m_sum *= 1099511628211ull;
        }
    }
    void add(float value) { add(static_cast<std::uint64_t>(bitsOf(value))); }
    void add(const Vector& vector) {
        add(vector.getX());
        add(vector.getY());
    }
    void add(const std::string& text) {
        for (unsigned char c : text)
            add(static_cast<std::uint64_t>(c));
    }
    std::uint64_t sum() const { return m_sum; }

private:
    std::uint64_t m_sum = 14695981039346656037ull;
};

} // namespace

std::uint64_t worldChecksum() {
    Fnv1a sum;
    const ObjectList everything = WorldManager::getInstance().getAllObjects(true);
    for (ObjectListIterator it(&everything); !it.isDone(); it.next()) {
        const Object* p_o = it.currentObject();
        sum.add(static_cast<std::uint64_t>(p_o->getId()));
        sum.add(p_o->getType());
        sum.add(p_o->getPosition());
        sum.add(p_o->getVelocity());
        sum.add(static_cast<std::uint64_t>(p_o->getSolidness()));
        sum.add(static_cast<std::uint64_t>(p_o->getAltitude()));
        sum.add(static_cast<std::uint64_t>(p_o->isActive()));
    }
    return sum.sum();
}

} // namespace ks
