/*
 * Plays a sprite frame by frame and saves and restores that playback as attribute text. Each draw
 * paints the current frame first and then lets advance() count the step, so the slowdown count and
 * the frame index together hold the progress. The setters raise the modified flag that serialize()
 * consults, and setName(), setIndex() and setSlowdownCount() leave it alone when the value stays
 * the same. deserialize() goes through these setters, so a restored change also counts as a
 * modification.
 */
#include "engine/presentation/Animation.h"

#include "engine/core/AttributeText.h"
#include "engine/core/AttributeWriter.h"
#include "engine/core/LogManager.h"
#include "engine/core/LoopState.h"
#include "engine/presentation/ResourceManager.h"
#include "engine/presentation/Sprite.h"

#include <utility>

namespace ks {

namespace {

const int FROZEN = -1;

} // namespace

void Animation::setSprite(Sprite* p_sprite) {
    // A null sprite detaches the current one but leaves the name as it was.
    if (p_sprite)
        setName(p_sprite->getLabel());
    m_p_sprite = p_sprite;
    m_is_modified = true;
    setIndex(0);
}

void Animation::setName(const std::string& name) {
    if (name == m_name)
        return;
    m_name = name;
    m_is_modified = true;
}

void Animation::setIndex(int index) {
    if (index == m_index)
        return;
    m_index = index;
    m_is_modified = true;
}

void Animation::setSlowdownCount(int slowdown_count) {
    if (slowdown_count == m_slowdown_count)
        return;
    m_slowdown_count = slowdown_count;
    m_is_modified = true;
}

int Animation::draw(Vector position) {
    if (!m_p_sprite)
        return 0;
    // The result is kept because advance() may change the index; the step is counted even when
    // drawing failed.
    const int result = m_p_sprite->draw(m_index, position, m_p_sprite->getTransparency());
    // A paused game is drawn as it stands, so its animations stand still too.
    if (m_slowdown_count != FROZEN && !LoopState::getInstance().getPaused())
        advance();
    return result;
}

void Animation::advance() {
    // Every step moves the count, so the animation is always modified here.
    // The sums are taken in 64 bits: index and count may hold any int (a
    // restored game can set them), and must never overflow.
    m_is_modified = true;
    const long long next_count = static_cast<long long>(m_slowdown_count) + 1;
    // With a slowdown of 3 the count runs 0, 1, 2 and the third call turns the frame; a slowdown
    // of 1 or less turns it on every call.
    if (next_count < m_p_sprite->getSlowdown()) {
        m_slowdown_count = static_cast<int>(next_count);
        return;
    }
    m_slowdown_count = 0;
    const long long next_index = static_cast<long long>(m_index) + 1;
    // After the last frame playback wraps: with 4 frames, index 3 gives 4, which is not below 4,
    // so 0 follows.
    m_index = next_index < m_p_sprite->getFrameCount() ? static_cast<int>(next_index) : 0;
}

Box Animation::getBox() const {
    if (!m_p_sprite)
        return Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f);
    const float width = static_cast<float>(m_p_sprite->getWidth());
    const float height = static_cast<float>(m_p_sprite->getHeight());
    return Box(Vector(width * -1.0f * 0.5f, height * -1.0f * 0.5f), width, height);
}

std::string Animation::serialize(std::string attributes) {
    AttributeWriter writer(std::move(attributes), "Animation::serialize()");
    if (!writer.writes("ANIMATION,", m_is_modified))
        return "";
    writer.addText("sprite_name", m_name);
    writer.add("sprite_index", toString(m_index));
    writer.add("sprite_slowdown_count", toString(m_slowdown_count));
    return writer.takeText();
}

int Animation::deserialize(std::string text) {
    LogManager& log = LogManager::getInstance();
    parseAttributes(text);

    const std::string name(matchParsed("sprite_name"));
    if (!name.empty()) {
        log.writeLog(20, "Animation::deserialize(): sprite_name is '%s'", name.c_str());
        if (Sprite* p_sprite = ResourceManager::getInstance().getSprite(name))
            setSprite(p_sprite);
        else
            log.writeLog("Animation::Match(): Sprite '%s' not found", name.c_str());
        // Also runs when the lookup failed, so the name read is still the one serialize() writes
        // later.
        setName(name);
    }
    // The index must follow the sprite, since setSprite() resets it to 0.
    const std::string index(matchParsed("sprite_index"));
    if (!index.empty()) {
        log.writeLog(20, "Animation::deserialize(): sprite_index is %d", toInt(index));
        setIndex(toInt(index));
    }
    const std::string slowdown_count(matchParsed("sprite_slowdown_count"));
    if (!slowdown_count.empty()) {
        log.writeLog(20, "Animation::deserialize(): sprite_slowdown_count is %d", toInt(slowdown_count));
        setSlowdownCount(toInt(slowdown_count));
    }
    return 0;
}

} // namespace ks
