/*
 * Turns a recorded session into line-based text and back, and moves that text to and from disk.
 * Saving writes what toText builds; loading reads the whole file and hands it to fromText, which
 * takes the fixed header first and then the item lines. The number helpers accept a word only when
 * the whole of it converts, so a damaged line stops the reading instead of yielding a partial
 * value. Both directions depend on inputs and facts being in step order: the reader enforces it,
 * the writer takes it for granted.
 */
#include "engine/io/InputRecording.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ks {

namespace {

const char* const MAGIC = "KESTRUNE REPLAY";
// Far beyond any session (about 96 days at 33 ms), so that a step count can
// never overflow the sums made with it.
constexpr int MAX_STEPS = 250000000;
// Keys the engine does not know are reported with codes above its own, up
// to the window library's last code plus 97.
constexpr int MAX_CODE = 1000;
// A gamepad item's control when it has none (a connection).
const char* const NO_CONTROL = "-";

// Nine significant digits are enough for any float to read back as exactly the same value, so a
// replayed mouse position does not drift.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// The blank-separated words of a line.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> result;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        result.push_back(word);
    return result;
}

// The whole word must be the number: "12x" stops at the x and is refused, as is "+5", since
// from_chars takes no plus sign. A number outside min to max is refused too, but has already been
// stored in value, so use value only on true.
bool toInt(const std::string& word, int& value, int min, int max) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end && value >= min && value <= max;
}

bool toUnsigned(const std::string& word, unsigned int& value) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// strtof also accepts "inf" and "nan", and turns "1e99" into infinity; isfinite refuses them all.
// An empty word needs its own test, because there the end pointer equals the end of the word
// although nothing was converted.
bool toFloat(const std::string& word, float& value) {
    char* end = nullptr;
    value = std::strtof(word.c_str(), &end);
    return !word.empty() && end == word.c_str() + word.size() && std::isfinite(value);
}

// Reads the text line by line, keeping the number of the line for errors.
class LineReader {
public:
    explicit LineReader(const std::string& text) : m_in(text) {}

    bool next(std::string& line) {
        if (!std::getline(m_in, line))
            return false;
        ++m_number;
        // Files are read in binary mode, so lines ending in CR LF still carry the CR here.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    }
    int number() const { return m_number; }

private:
    std::istringstream m_in;
    int m_number = 0;
};

// "name VALUE" with the given name; the value in value.
bool headerLine(LineReader& reader, const char* name, std::string& value) {
    std::string line;
    if (!reader.next(line))
        return false;
    // The value must be a single word: an engine version that is empty or contains a blank would
    // be written but refused on reading.
    const std::vector<std::string> parts = words(line);
    if (parts.size() != 2 || parts[0] != name)
        return false;
    value = parts[1];
    return true;
}

// The control of a gamepad item: none for a connection or disconnection,
// a gamepad's button or axis direction for anything else.
bool gamepadControl(const std::string& word, RecordedInput& input) {
    // Reads input.action, so the caller must have parsed the action first.
    const bool connection = input.action == PAD_CONNECTED || input.action == PAD_DISCONNECTED;
    if (connection)
        return word == NO_CONTROL;
    input.control = Control::fromName(word);
    return input.control.getDevice() == Control::GAMEPAD_BUTTON || input.control.getDevice() == Control::GAMEPAD_AXIS;
}

} // namespace

std::string InputRecording::toText() const {
    std::string text = std::string(MAGIC) + "\nformat " + std::to_string(FORMAT) + "\nengine " + engine_version +
                       "\nrandom " + std::to_string(random_state) + "\nsteps " + std::to_string(steps) + "\n";
    // Inputs and facts merge in step order, a step's inputs before its facts.
    std::size_t fact = 0;
    // The position in facts is kept between calls, so each fact is written at most once. With
    // inputs at steps 3 and 5 and facts at 3 and 4, the order is input 3, fact 3, fact 4, input 5.
    auto factsUpTo = [&](int step) {
        for (; fact < facts.size() && facts[fact].step <= step; ++fact)
            text += "f " + std::to_string(facts[fact].step) + " " + facts[fact].key + " " + facts[fact].value + "\n";
    };
    for (const RecordedInput& input : inputs) {
        factsUpTo(input.step - 1);
        text += std::string(1, static_cast<char>(input.kind)) + " " + std::to_string(input.step);
        if (input.kind == RecordedInput::KEYBOARD)
            text += " " + std::to_string(input.action) + " " + std::to_string(input.code);
        if (input.kind == RecordedInput::FOCUS)
            text += " " + std::to_string(input.action);
        if (input.kind == RecordedInput::MOUSE)
            text += " " + std::to_string(input.action) + " " + std::to_string(input.code) + " " + number(input.x) +
                    " " + number(input.y);
        if (input.kind == RecordedInput::GAMEPAD) {
            const std::string control =
                input.control.getDevice() == Control::NONE ? NO_CONTROL : input.control.getName();
            for (const std::string& word : {std::to_string(input.action), std::to_string(input.code), control})
                text.append(" ").append(word);
        }
        text += "\n";
    }
    // Writes the facts left after the last input, including those at step == steps; a fact with a
    // later step is left out, as the reader would refuse it.
    factsUpTo(steps);
    return text + "end\n";
}

// Starts from an empty recording, so nothing of an earlier one survives. On failure the object
// keeps what was read before the bad line, so its contents count only when this returns true.
bool InputRecording::fromText(const std::string& text, std::string& error) {
    *this = InputRecording();
    if (text.empty()) {
        error = "the file is empty";
        return false;
    }
    LineReader reader(text);
    std::string line;
    if (!reader.next(line) || line != MAGIC) {
        error = "not a replay file (its first line is not \"" + std::string(MAGIC) + "\")";
        return false;
    }
    // A complete file ends with its "end" line.
    const std::size_t last = text.find_last_not_of("\r\n");
    // Trailing line ends are skipped, then the last four characters must be a line break and
    // "end". The test for last < 3 keeps last - 3 from wrapping around in a very short text.
    if (last == std::string::npos || last < 3 || text.compare(last - 3, 4, "\nend") != 0) {
        error = "the file is truncated (it has no \"end\" line)";
        return false;
    }
    std::string value;
    int format = 0;
    if (!headerLine(reader, "format", value) || !toInt(value, format, 1, 1000000)) {
        error = "line " + std::to_string(reader.number()) + ": expected \"format N\"";
        return false;
    }
    // Checked before the rest of the header, so that a newer file is reported as newer and not as
    // a malformed line.
    if (format > FORMAT) {
        error =
            "format " + std::to_string(format) + " is newer than this program reads (" + std::to_string(FORMAT) + ")";
        return false;
    }
    if (!headerLine(reader, "engine", engine_version)) {
        error = "line " + std::to_string(reader.number()) + ": expected \"engine VERSION\"";
        return false;
    }
    if (!headerLine(reader, "random", value) || !toUnsigned(value, random_state)) {
        error = "line " + std::to_string(reader.number()) + ": expected \"random STATE\"";
        return false;
    }
    if (!headerLine(reader, "steps", value) || !toInt(value, steps, 0, MAX_STEPS)) {
        error = "line " + std::to_string(reader.number()) + ": expected \"steps N\"";
        return false;
    }
    int last_step = 0;
    while (reader.next(line)) {
        const std::vector<std::string> parts = words(line);
        const std::string where = "line " + std::to_string(reader.number()) + ": ";
        if (parts.size() == 1 && parts[0] == "end") {
            // One line end after "end" gives no further line, but an extra blank line does and is
            // refused.
            if (reader.next(line)) {
                error = "line " + std::to_string(reader.number()) + ": text after \"end\"";
                return false;
            }
            return true;
        }
        // Facts may come with the step after the last, where the game ended.
        const bool fact = !parts.empty() && parts[0] == "f";
        // With steps at 100, an input may be at step 99 at the latest and a fact at 100. With
        // steps at 0, only facts at step 0 pass.
        const int last_allowed = fact ? steps : steps - 1;
        int step = 0;
        // Using last_step as the minimum enforces the step order: after an item at step 40, one at
        // 39 is refused, another at 40 is not. A blank line has no words and is refused here as
        // well.
        if (parts.size() < 2 || parts[0].size() != 1 || !toInt(parts[1], step, last_step, last_allowed)) {
            error = where + "expected an item of a step from " + std::to_string(last_step) + " to " +
                    std::to_string(last_allowed);
            return false;
        }
        last_step = step;
        const char kind = parts[0][0];
        // The value, like the key, must be one word. A fact with another word count falls through,
        // matches no input kind and ends in the error below.
        if (fact && parts.size() == 4) {
            facts.push_back({step, parts[2], parts[3]});
            continue;
        }
        RecordedInput input;
        input.step = step;
        bool good = false;
        if (kind == RecordedInput::CLOSE)
            good = parts.size() == 2;
        if (kind == RecordedInput::FOCUS)
            good = parts.size() == 3 && toInt(parts[2], input.action, 0, 1);
        if (kind == RecordedInput::KEYBOARD)
            good =
                parts.size() == 4 && toInt(parts[2], input.action, -1, 2) && toInt(parts[3], input.code, -1, MAX_CODE);
        if (kind == RecordedInput::MOUSE)
            good = parts.size() == 6 && toInt(parts[2], input.action, -1, 2) && toInt(parts[3], input.code, -1, 2) &&
                   toFloat(parts[4], input.x) && toFloat(parts[5], input.y);
        // The order of the tests matters: gamepadControl needs the action that the earlier toInt
        // stores.
        if (kind == RecordedInput::GAMEPAD)
            good = parts.size() == 5 && toInt(parts[2], input.action, PAD_CONNECTED, CONTROL_DOWN) &&
                   toInt(parts[3], input.code, 0, GAMEPAD_COUNT - 1) && gamepadControl(parts[4], input);
        if (!good) {
            error = where + "not a keyboard, mouse, focus, close or fact item, nor a gamepad one";
            return false;
        }
        // Only a letter matched by one of the tests above gets here, so the cast always gives a
        // declared Kind.
        input.kind = static_cast<RecordedInput::Kind>(kind);
        inputs.push_back(input);
    }
    error = "the file is truncated (it has no \"end\" line)";
    return false;
}

int InputRecording::save(const std::string& file_name, std::string& error) const {
    const std::string temporary = file_name + ".partial";
    {
        // The inner scope closes the stream before the rename, which Windows may refuse for an
        // open file. A failed open also shows in the test of out below, since every write to it
        // then fails.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << toText();
        out.flush();
        if (!out) {
            error = "cannot write '" + temporary + "'";
            return -1;
        }
    }
    std::error_code failure;
    std::filesystem::rename(temporary, file_name, failure);
    if (failure) {
        // The message must be built before the removal, which overwrites failure with its own
        // result.
        error = "cannot rename '" + temporary + "' to '" + file_name + "': " + failure.message();
        std::filesystem::remove(temporary, failure);
        return -1;
    }
    return 0;
}

// When the file cannot be opened or read, the recording is left as it was; once fromText runs, the
// old contents are gone even if it fails.
int InputRecording::load(const std::string& file_name, std::string& error) {
    std::ifstream in(file_name, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return -1;
    }
    std::ostringstream text;
    // An empty file sets the fail state on text, not on in, so it passes the check below and
    // fromText reports it as empty.
    text << in.rdbuf();
    if (in.bad()) {
        error = "cannot read the file";
        return -1;
    }
    return fromText(text.str(), error) ? 0 : -1;
}

} // namespace ks
