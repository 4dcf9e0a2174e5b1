#pragma once

// The game run in the test process without a window (kstest::GameDriver),
// with the shortcuts the game's tests share.
#include "engine/core/Vector.h"
#include "engine/world/ViewObject.h"
#include "game/Player.h"
#include "tests/support/GameDriver.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

class GameTest : public ::testing::Test {
protected:
    void SetUp() override { game = std::make_unique<kstest::GameDriver>(env, dataFolder()); }

    // The folder the game runs in, with its sprites, sounds and music.
    virtual std::filesystem::path dataFolder() const { return kstest::sourceDir() / "data"; }

    // Presses P on the title screen and runs that step; the new player.
    shooter::Player* startGame() {
        game->tap(ks::Key::P);
        game->step();
        return game->find<shooter::Player>("Player");
    }

    // Takes the enemy manager and its enemies out of the running game, for
    // tests of the player's own rules that stray shots would disturb.
    void removeFoes() {
        for (const char* type : {"EnemyManager", "Enemy"}) {
            const ks::ObjectList foes = game->objectsOfType(type);
            for (ks::ObjectListIterator it(&foes); !it.isDone(); it.next())
                delete it.currentObject();
        }
    }

    // The heads-up display element with the label, or null.
    ks::ViewObject* display(const std::string& label) const {
        const ks::ObjectList views = game->objectsOfType("ViewObject");
        for (ks::ObjectListIterator it(&views); !it.isDone(); it.next()) {
            auto* p_view = dynamic_cast<ks::ViewObject*>(it.currentObject());
            if (p_view && p_view->getViewString() == label)
                return p_view;
        }
        return nullptr;
    }

    // The ids of the objects of the type now in the world.
    std::set<int> idsOf(const std::string& type) const {
        std::set<int> ids;
        const ks::ObjectList objects = game->objectsOfType(type);
        for (ks::ObjectListIterator it(&objects); !it.isDone(); it.next())
            ids.insert(it.currentObject()->getId());
        return ids;
    }

    kstest::TestEnvironment env;
    std::unique_ptr<kstest::GameDriver> game;
};

// A game under way with the ship alone in it: the enemy manager and its
// enemies are taken out, so that only the test's own shots and hits count.
class ShipAloneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        player = startGame();
        ASSERT_NE(player, nullptr);
        removeFoes();
    }

    shooter::Player* player = nullptr;
};
