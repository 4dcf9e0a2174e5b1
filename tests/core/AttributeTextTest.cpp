#include "engine/core/AddressSanitizer.h"
#include "engine/core/AttributeText.h"
#include "engine/core/LogManager.h"
#include "engine/world/Path.h"
#include "tests/support/LogMessages.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TextAssertions.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/resource.h>

namespace {

using kstest::contains;
using kstest::containsInOrder;

struct MatchCase {
    const char* text;
    const char* key;
    const char* expected;
};

TEST(Match, FindsValuesByTheElementRules) {
    const MatchCase cases[] = {
        {"a:1,b:2,", "b", "2"},
        {"a:1,b:2,", "c", ""},
        {"a:1,b:2,", "", ""},
        {" a : 1 ,\tb :\r\n 2 , ", "b", "2"},
        {"\va:\f1,", "a", "1"},
        {"k:\xc3\xa9,", "k", "\xc3\xa9"},
        {"window_title:three word title,", "window_title", "threewordtitle"},
        {"a:1,a:2,", "a", "1"},
        {"A:1,", "a", ""},
        {"a,b:2,", "a", ""},
        {"a,b:2,", "b", "2"},
        {"a:1:extra,", "a", "1"},
        {"::a:::1,", "a", "1"},
        {",,a:1,,,b:2", "b", "2"},
        {":::,a:1,", "a", ""},
        {"a:1,::,b:2,", "a", "1"},
        {"a:1,::,b:2,", "b", ""},
    };
    for (const MatchCase& c : cases)
        EXPECT_EQ(ks::match(c.text, c.key), c.expected) << "text \"" << c.text << "\", key \"" << c.key << "\"";
}

// Readers parse once and look every further key up with an empty text; the
// parsing trace shows that such a lookup does not parse again.
TEST(Match, EmptyTextLooksUpTheKeptParse) {
    kstest::TestEnvironment env;
    ks::LogManager& log = ks::LogManager::getInstance();
    ASSERT_EQ(log.startUp(), 0);
    log.setLogLevel(28);

    EXPECT_EQ(ks::match("", "x"), ""); // nothing parsed yet
    EXPECT_EQ(ks::match("x:5,y:6,", ""), "");
    log.writeLog("lookups only");
    EXPECT_EQ(ks::match("", "x"), "5");
    EXPECT_EQ(ks::match("", "y"), "6");
    log.writeLog("new text");
    EXPECT_EQ(ks::match("z:1,", "z"), "1");
    EXPECT_EQ(ks::match("", "x"), ""); // the new parse replaced the old one
    log.shutDown();

    const std::string text = env.readLog();
    const std::string lookups =
        text.substr(text.find("lookups only"), text.find("new text") - text.find("lookups only"));
    EXPECT_TRUE(contains(text, "match(): number of elements allocated is 3\n"));
    EXPECT_TRUE(containsInOrder(text, "\titem number 1\n", "\tkey y\n"));
    EXPECT_TRUE(containsInOrder(text, "\tkey y\n", "\tval 6\n"));
    EXPECT_TRUE(contains(text, "\t1  y : 6\n"));
    EXPECT_TRUE(contains(lookups, "match(\"\", \"x\")\n"));
    EXPECT_TRUE(contains(lookups, "match(): Looking for match 'y' among 2 items.\n"));
    EXPECT_TRUE(contains(lookups, "match(): 1: y == y?\n"));
    EXPECT_FALSE(contains(lookups, "number of elements allocated"));
}

// matchParsed is the lookup of an empty text, its value a view into the
// kept parse: the same answers and the same trace lines, no parse.
TEST(Match, MatchParsedIsTheKeptLookupAsAView) {
    kstest::TestEnvironment env;
    ks::LogManager& log = ks::LogManager::getInstance();
    ASSERT_EQ(log.startUp(), 0);
    log.setLogLevel(28);
    ks::parseAttributes("x:5,y:6,");
    log.writeLog("lookups only");
    EXPECT_EQ(ks::matchParsed("y"), "6");
    EXPECT_EQ(ks::matchParsed("w"), "");
    log.shutDown();

    const std::string text = env.readLog();
    const std::string lookups = text.substr(text.find("lookups only"));
    EXPECT_TRUE(contains(lookups, "match(\"\", \"y\")\n"));
    EXPECT_TRUE(contains(lookups, "match(): Looking for match 'y' among 2 items.\n"));
    EXPECT_TRUE(contains(lookups, "match(): 1: y == y?\n"));
    EXPECT_TRUE(contains(lookups, "match(): Looking for match 'w' among 2 items.\n"));
    EXPECT_FALSE(contains(lookups, "number of elements allocated"));
}

// The configuration looks every key up with its whole text. At a tracing
// level each of those lookups shows its parse, even of a text just parsed;
// below it, the parse kept serves them, and a text in between replaces it.
TEST(Match, TheSameTextAgainIsParsedAgainWhenTraced) {
    kstest::TestEnvironment env;
    ks::LogManager& log = ks::LogManager::getInstance();
    ASSERT_EQ(log.startUp(), 0);
    for (int level : {25, 0}) {
        log.setLogLevel(level);
        EXPECT_EQ(ks::match("a:1,b:2,", "a"), "1");
        EXPECT_EQ(ks::match("a:1,b:2,", "b"), "2");
        EXPECT_EQ(ks::match("c:3,", "a"), "");
        EXPECT_EQ(ks::match("a:1,b:2,", "b"), "2");
        EXPECT_EQ(ks::match("", "c"), "");
    }
    log.shutDown();
    EXPECT_EQ(kstest::countMessage(env.readLog(), "match(): number of elements allocated is 3"), 3) << env.readLog();
}

// A text that parses into one element per comma asks for two arrays of that
// many items. With the address space capped, either array can fail: the call
// then reports which one, returns nothing and leaves no parse behind, so the
// old keys cannot be found any more. (Not under the address sanitizer, which
// reserves address space of its own and stops at a failed allocation.)
#if !KS_ADDRESS_SANITIZER
// The size of the process's address space now, read from the kernel.
rlim_t addressSpaceInUse() {
    std::ifstream status("/proc/self/statm");
    rlim_t pages = 0;
    status >> pages;
    return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

TEST(Match, AllocationFailureLeavesTheKeptParseEmpty) {
    const std::size_t commas = 16 * 1024 * 1024;
    const rlim_t array_size = commas * sizeof(std::string_view);
    struct Case {
        rlim_t headroom;
        const char* message;
    };
    const Case cases[] = {
        {array_size / 2, "match(): unable to allocate key array!"},
        {array_size + array_size / 2, "match(): unable to allocate val array!"},
    };
    for (const Case& c : cases) {
        kstest::TestEnvironment env;
        ks::LogManager& log = ks::LogManager::getInstance();
        ASSERT_EQ(log.startUp(), 0);
        ASSERT_EQ(ks::match("old:1,", "old"), "1");
        const std::string commas_text(commas, ',');

        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
        rlimit capped = saved;
        capped.rlim_cur = addressSpaceInUse() + commas + c.headroom;
        ASSERT_EQ(setrlimit(RLIMIT_AS, &capped), 0);
        const std::string found = ks::match(commas_text, "old");
        const std::string kept = ks::match("", "old");
        ASSERT_EQ(setrlimit(RLIMIT_AS, &saved), 0);

        log.shutDown();
        EXPECT_EQ(found, "");
        EXPECT_EQ(kept, "");
        EXPECT_TRUE(contains(env.readLog(), std::string(c.message) + "\n"));
    }
}
#endif

TEST(ToString, WritesNumbersFlagsAndPaths) {
    const std::pair<float, const char*> floats[] = {
        {0.5f, "0.5"}, {1e8f, "1e+08"}, {2.0f, "2"}, {0.1f, "0.1"}, {-1.25f, "-1.25"}, {1e-5f, "1e-05"},
    };
    for (const auto& [value, text] : floats)
        EXPECT_EQ(ks::toString(value), text);
    EXPECT_EQ(ks::toString(0), "0");
    EXPECT_EQ(ks::toString(-17), "-17");
    EXPECT_EQ(ks::toString(INT_MIN), "-2147483648");
    EXPECT_EQ(ks::toString(true), "true");
    EXPECT_EQ(ks::toString(false), "false");
    EXPECT_EQ(ks::toString(ks::Path({ks::Vector(1, 2), ks::Vector(3.5f, -4)})), "1 2|3.5 -4|");
    EXPECT_EQ(ks::toString(ks::Path()), "");
}

} // namespace
