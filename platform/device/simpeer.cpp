#include "simpeer.h"

#include <algorithm>
#include <map>

namespace platform::device {

TSimulatedPeer& TSimulatedPeer::Add(Step step) {
    std::lock_guard lock(mutex_);
    script_.push_back(std::move(step));
    return *this;
}

TSimulatedPeer& TSimulatedPeer::Expect(std::string bytes) { return Add({Kind::Expect, std::move(bytes)}); }
TSimulatedPeer& TSimulatedPeer::Answer(std::string bytes) { return Add({Kind::Answer, std::move(bytes)}); }
TSimulatedPeer& TSimulatedPeer::Delay(int ms) { return Add({Kind::Delay, {}, ms}); }
TSimulatedPeer& TSimulatedPeer::SetCTS(bool on) { return Add({Kind::Cts, {}, on}); }
TSimulatedPeer& TSimulatedPeer::SetDSR(bool on) { return Add({Kind::Dsr, {}, on}); }
TSimulatedPeer& TSimulatedPeer::DropLine() { return Add({Kind::Drop, {}, 0}); }

void TSimulatedPeer::SetResponder(TResponder responder) {
    std::lock_guard lock(mutex_);
    responder_ = std::move(responder);
}

void TSimulatedPeer::SetRecorder(TTranscriptRecorder* recorder) {
    std::lock_guard lock(mutex_);
    recorder_ = recorder;
}

// Runs the steps that may run now; steps after a Delay are queued with their time.
void TSimulatedPeer::Advance(Clock::time_point now) {
    if (!started_) {
        started_ = true;
        cursor_ = now;
    }
    while (next_ < script_.size()) {
        const Step& step = script_[next_];
        if (step.kind == Kind::Expect) {
            if (pending_.size() < step.bytes.size()) return;
            std::string got = pending_.substr(0, step.bytes.size());
            pending_.erase(0, step.bytes.size());
            if (got != step.bytes)
                mismatches_.push_back("esperado: " + BytesToNotation(step.bytes) + " recebido: " + BytesToNotation(got));
            cursor_ = std::max(cursor_, now);
        } else if (step.kind == Kind::Delay) {
            cursor_ += std::chrono::milliseconds(step.value);
        } else {
            due_.push_back({cursor_, step});
        }
        ++next_;
    }
    if (responder_ && !pending_.empty()) {
        std::string answer = responder_(pending_);
        pending_.clear();
        if (!answer.empty()) due_.push_back({now, {Kind::Answer, std::move(answer)}});
    }
}

void TSimulatedPeer::ApplyDue(Clock::time_point now) {
    std::string& out = outbox_;
    while (!due_.empty() && due_.front().at <= now && !dropped_) {
        Step step = std::move(due_.front().step);
        due_.pop_front();
        switch (step.kind) {
            case Kind::Answer:
                out += step.bytes;
                if (recorder_) recorder_->Rx(step.bytes);
                break;
            case Kind::Cts:
                cts_ = step.value != 0;
                if (recorder_) recorder_->Event(cts_ ? "CTS 1" : "CTS 0");
                break;
            case Kind::Dsr:
                dsr_ = step.value != 0;
                if (recorder_) recorder_->Event(dsr_ ? "DSR 1" : "DSR 0");
                break;
            case Kind::Drop:
                dropped_ = true;
                cts_ = dsr_ = false;
                if (recorder_) recorder_->Event("QUEDA");
                break;
            default:
                break;
        }
    }
}

void TSimulatedPeer::Tick() {
    auto now = Clock::now();
    Advance(now);
    ApplyDue(now);
}

void TSimulatedPeer::FromDevice(std::string_view bytes) {
    std::lock_guard lock(mutex_);
    if (dropped_) return;
    if (recorder_) recorder_->Tx(bytes);
    received_ += bytes;
    pending_ += bytes;
    Advance(Clock::now());
}

std::string TSimulatedPeer::Poll() {
    std::lock_guard lock(mutex_);
    Tick();
    std::string out;
    out.swap(outbox_);
    return out;
}

void TSimulatedPeer::DeviceSetDTR(bool on) {
    std::lock_guard lock(mutex_);
    dtr_ = on;
    if (recorder_) recorder_->Event(on ? "DTR 1" : "DTR 0");
}

void TSimulatedPeer::DeviceSetRTS(bool on) {
    std::lock_guard lock(mutex_);
    rts_ = on;
    if (recorder_) recorder_->Event(on ? "RTS 1" : "RTS 0");
}

bool TSimulatedPeer::CTS() {
    std::lock_guard lock(mutex_);
    Tick();
    return cts_;
}

bool TSimulatedPeer::DSR() {
    std::lock_guard lock(mutex_);
    Tick();
    return dsr_;
}

bool TSimulatedPeer::DTR() const {
    std::lock_guard lock(mutex_);
    return dtr_;
}

bool TSimulatedPeer::RTS() const {
    std::lock_guard lock(mutex_);
    return rts_;
}

bool TSimulatedPeer::Dropped() {
    std::lock_guard lock(mutex_);
    Tick();
    return dropped_;
}

bool TSimulatedPeer::ScriptDone() const {
    std::lock_guard lock(mutex_);
    return next_ == script_.size() && due_.empty();
}

std::vector<std::string> TSimulatedPeer::Mismatches() const {
    std::lock_guard lock(mutex_);
    return mismatches_;
}

std::string TSimulatedPeer::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

namespace {

std::mutex& RegistryMutex() {
    static std::mutex m;
    return m;
}

std::map<std::string, std::shared_ptr<TSimulatedPeer>>& Registry() {
    static std::map<std::string, std::shared_ptr<TSimulatedPeer>> peers;
    return peers;
}

}  // namespace

void RegisterSimulatedPeer(const std::string& name, std::shared_ptr<TSimulatedPeer> peer) {
    std::lock_guard lock(RegistryMutex());
    Registry()[name] = std::move(peer);
}

void UnregisterSimulatedPeer(const std::string& name) {
    std::lock_guard lock(RegistryMutex());
    Registry().erase(name);
}

std::shared_ptr<TSimulatedPeer> FindSimulatedPeer(const std::string& name) {
    std::lock_guard lock(RegistryMutex());
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

}  // namespace platform::device
