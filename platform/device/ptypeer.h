#pragma once
// Runs a simulated peer on the master side of a pseudo-terminal, so that a
// program opens SlavePath() as it would open a serial port. Modem-line steps
// of the script have no effect here (a pseudo-terminal has no such lines);
// DropLine hangs the terminal up.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "simpeer.h"

namespace platform::device {

class TPtyPeer {
public:
    // Throws EOrviDevice when no pseudo-terminal can be had.
    explicit TPtyPeer(std::shared_ptr<TSimulatedPeer> peer);
    ~TPtyPeer();
    TPtyPeer(const TPtyPeer&) = delete;
    TPtyPeer& operator=(const TPtyPeer&) = delete;

    const std::string& SlavePath() const { return slavePath_; }
    TSimulatedPeer& Peer() { return *peer_; }

private:
    void Run();
    void Hangup();

    std::shared_ptr<TSimulatedPeer> peer_;
    int master_ = -1;
    int slaveHold_ = -1;  // keeps the terminal up while the program has it closed
    std::string slavePath_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace platform::device
