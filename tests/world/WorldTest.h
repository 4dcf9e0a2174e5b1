#pragma once

#include "engine/core/Event.h"
#include "engine/core/LogManager.h"
#include "engine/world/Object.h"
#include "engine/world/ObjectList.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/WorldManager.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kstest {

// A started log, flushed after every line so that tests can read it, and a
// started world with an 80 x 24 boundary and view. Objects left in the world
// are deleted by the world's shut-down at the end of the test.
class WorldTest : public ::testing::Test {
protected:
    WorldTest() {
        log.setLogLevel(5);
        log.setFlush(true);
        log.startUp();
        world.startUp();
        world.setBoundary(ks::Box(ks::Vector(), 80, 24));
        world.setView(ks::Box(ks::Vector(), 80, 24));
    }
    ~WorldTest() override {
        world.shutDown();
        log.shutDown();
    }

    // The number of log lines that contain the text.
    int countInLog(const std::string& text) const {
        int count = 0;
        const std::string contents = env.readLog();
        for (size_t at = contents.find(text); at != std::string::npos; at = contents.find(text, at + text.size()))
            ++count;
        return count;
    }

    TestEnvironment env;
    ks::LogManager& log = ks::LogManager::getInstance();
    ks::WorldManager& world = ks::WorldManager::getInstance();
};

// An object that writes every event it receives into a journal shared by the
// objects of one test, as "<name> <event type>", so tests can check both
// who was told and in which order.
class Recorder : public ks::Object {
public:
    Recorder(std::vector<std::string>& journal, std::string name, ks::Vector position,
             ks::Solidness solidness = ks::HARD)
        : m_journal(journal), m_name(std::move(name)) {
        setPosition(position);
        setSolidness(solidness);
    }

    int eventHandler(const ks::Event* p_event) override {
        m_journal.push_back(m_name + " " + p_event->getType());
        return ks::Object::eventHandler(p_event);
    }

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
};

// What a Recorder named "mover" and one named "other" journal when they meet.
inline const std::vector<std::string> BOTH_TOLD{"mover ks-collision", "other ks-collision"};

// The objects of a list, in order.
inline std::vector<ks::Object*> contents(const ks::ObjectList& list) {
    std::vector<ks::Object*> objects;
    for (ks::ObjectListIterator it(&list); !it.isDone(); it.next())
        objects.push_back(it.currentObject());
    return objects;
}

} // namespace kstest
