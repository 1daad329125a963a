#pragma once
// A scripted device on the other end of a port, for tests and training.
//
// The script is a list of steps run in order: Expect waits for those bytes
// from the program; Answer sends bytes back; Delay holds the following steps
// back; CTS/DSR change the modem lines; DropLine makes the line go dead.
// Steps after an Expect start when its bytes have arrived. Once the script
// is done, a responder (when set) answers every further write.
//
// The same peer serves in-process (port "SIM:<name>", after
// RegisterSimulatedPeer; modem lines and purge work there) and on a real
// pseudo-terminal through TPtyPeer (bytes and the dropped line only).
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "transcript.h"

namespace platform::device {

class TSimulatedPeer {
public:
    using Clock = std::chrono::steady_clock;
    using TResponder = std::function<std::string(std::string_view fromDevice)>;

    TSimulatedPeer& Expect(std::string bytes);
    TSimulatedPeer& Answer(std::string bytes);
    TSimulatedPeer& Delay(int milliseconds);
    TSimulatedPeer& SetCTS(bool on);
    TSimulatedPeer& SetDSR(bool on);
    TSimulatedPeer& DropLine();
    void SetResponder(TResponder responder);
    // Every exchange and line change is written to recorder (may be null).
    void SetRecorder(TTranscriptRecorder* recorder);

    // Port side: bytes the program wrote.
    void FromDevice(std::string_view bytes);
    // Port side: bytes whose time has come, after applying due line changes.
    std::string Poll();
    void DeviceSetDTR(bool on);
    void DeviceSetRTS(bool on);

    bool CTS();
    bool DSR();
    bool DTR() const;
    bool RTS() const;
    bool Dropped();

    // Results for the test.
    bool ScriptDone() const;
    std::vector<std::string> Mismatches() const;
    std::string Received() const;

private:
    enum class Kind { Expect, Answer, Delay, Cts, Dsr, Drop };
    struct Step {
        Kind kind;
        std::string bytes;
        int value = 0;
    };
    struct Due {
        Clock::time_point at;
        Step step;
    };

    TSimulatedPeer& Add(Step step);
    void Advance(Clock::time_point now);
    void ApplyDue(Clock::time_point now);
    void Tick();

    mutable std::mutex mutex_;
    std::vector<Step> script_;
    std::size_t next_ = 0;
    bool started_ = false;
    Clock::time_point cursor_;
    std::string pending_;   // bytes from the program not matched yet
    std::string received_;  // every byte from the program
    std::deque<Due> due_;
    std::string outbox_;    // answers due, not yet taken by the port
    std::vector<std::string> mismatches_;
    TResponder responder_;
    TTranscriptRecorder* recorder_ = nullptr;
    bool cts_ = true, dsr_ = true, dtr_ = false, rts_ = false, dropped_ = false;
};

// Peers reachable as port "SIM:<name>".
void RegisterSimulatedPeer(const std::string& name, std::shared_ptr<TSimulatedPeer> peer);
void UnregisterSimulatedPeer(const std::string& name);
std::shared_ptr<TSimulatedPeer> FindSimulatedPeer(const std::string& name);

}  // namespace platform::device
