// A small demonstration of the engine's networking: two instances of this
// program talk over the loopback address, one serving and one connecting.
//
//   ks-net-example server [port]          waits for one client and answers
//                                         each of its messages
//   ks-net-example client port [count]    sends count greetings (3 unless
//                                         told otherwise), prints the answers
//
// The server prints "listening on port N" first (port 0, the default, lets
// the system choose). Both run the engine's game loop without a window and
// handle the network through "ks-network" events; each leaves when the
// conversation is over, or after ten seconds. The exit status is 0 when the
// conversation was complete.

#include "engine/app/GameManager.h"
#include "engine/core/Config.h"
#include "engine/core/EventStep.h"
#include "engine/core/LogManager.h"
#include "engine/io/EventNetwork.h"
#include "engine/io/MessageSize.h"
#include "engine/io/NetworkManager.h"
#include "engine/world/Object.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int FRAME_TIME_MS = 10;
constexpr int STEP_LIMIT = 10000 / FRAME_TIME_MS;

ks::NetworkManager& network() { return ks::NetworkManager::getInstance(); }

// Reads the whole message that the event announces; its text, without the size field.
std::string receiveText(const ks::EventNetwork& event) {
    std::vector<unsigned char> message(static_cast<size_t>(event.getBytes()));
    if (network().receive(event.getSocketIndex(), message.data(), event.getBytes()) != 0)
        return "";
    return std::string(message.begin() + ks::MESSAGE_SIZE_BYTES, message.end());
}

// Sends the text as one framed message.
int sendText(int sock_index, const std::string& text) {
    std::vector<unsigned char> message(ks::MESSAGE_SIZE_BYTES + text.size());
    ks::writeMessageSize(static_cast<int>(message.size()), message.data());
    std::copy(text.begin(), text.end(), message.begin() + ks::MESSAGE_SIZE_BYTES);
    return network().send(sock_index, message.data(), static_cast<int>(message.size()));
}

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The part both sides share: interest in network and step events, and an
// end to the program when the conversation takes too long.
class Speaker : public ks::Object {
public:
    Speaker() {
        registerInterest(ks::NETWORK_EVENT);
        registerInterest(ks::STEP_EVENT);
    }
    bool isDone() const { return m_done; }

    int eventHandler(const ks::Event* p_event) override {
        if (const auto* p_network = p_event->as<ks::EventNetwork>()) {
            onNetwork(*p_network);
            return 1;
        }
        if (const auto* p_step = p_event->as<ks::EventStep>()) {
            if (p_step->getStepCount() >= STEP_LIMIT) {
                say("timed out");
                ks::GameManager::getInstance().setGameOver();
            } else {
                onStep(p_step->getStepCount());
            }
            return 1;
        }
        return 0;
    }

protected:
    virtual void onNetwork(const ks::EventNetwork& event) = 0;
    virtual void onStep(int) {}
    void finish() {
        m_done = true;
        ks::GameManager::getInstance().setGameOver();
    }

private:
    bool m_done = false;
};

// Answers every message with an echo until the client leaves.
class Answerer : public Speaker {
protected:
    void onNetwork(const ks::EventNetwork& event) override {
        switch (event.getLabel()) {
        case ks::NETWORK_ACCEPT: say("client connected"); break;
        case ks::NETWORK_DATA: {
            const std::string text = receiveText(event);
            say("received: " + text);
            sendText(event.getSocketIndex(), "echo: " + text);
            break;
        }
        case ks::NETWORK_CLOSE:
            say("client left");
            finish();
            break;
        default: break;
        }
    }
};

// Sends its greetings one at a time, each after the answer to the last.
class Greeter : public Speaker {
public:
    explicit Greeter(int count) : m_count(count) {}

protected:
    void onStep(int step_count) override {
        if (step_count == 0)
            greet();
    }
    void onNetwork(const ks::EventNetwork& event) override {
        if (event.getLabel() != ks::NETWORK_DATA)
            return;
        say("answer: " + receiveText(event));
        if (m_sent < m_count) {
            greet();
            return;
        }
        say("exchanged " + std::to_string(m_count) + " messages");
        network().close(event.getSocketIndex());
        finish();
    }

private:
    void greet() { sendText(0, "hello " + std::to_string(++m_sent)); }

    int m_count;
    int m_sent = 0;
};

int usage() {
    std::fprintf(stderr, "usage: ks-net-example server [port] | client port [count]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::string role = argc > 1 ? argv[1] : "";
    if ((role != "server" && role != "client") || (role == "client" && argc < 3))
        return usage();
    const std::string port = argc > 2 ? argv[2] : (role == "server" ? "0" : ks::DEFAULT_NETWORK_PORT);

    ks::Config::getInstance().loadConfig("headless:true,networking:true,frame_time:" + std::to_string(FRAME_TIME_MS) +
                                         ",logfile:ks-net-example-" + role + ".log,");
    ks::LogManager::getInstance().setLogLevel(1);
    ks::GameManager& game = ks::GameManager::getInstance();
    if (game.startUp() != 0) {
        game.shutDown();
        return 1;
    }

    Speaker* p_speaker = nullptr;
    if (role == "server") {
        if (network().setUpServer(port) == 0) {
            say("listening on port " + std::to_string(network().getServerPort()));
            p_speaker = new Answerer;
        }
    } else if (network().connectToServer(ks::LOOPBACK_ADDRESS, port) == 0) {
        p_speaker = new Greeter(argc > 3 ? std::atoi(argv[3]) : 3);
    }
    if (!p_speaker)
        say("cannot set up the connection");

    bool done = false;
    if (p_speaker) {
        game.run();
        done = p_speaker->isDone();
        delete p_speaker;
    }
    game.shutDown();
    return done ? 0 : 1;
}
