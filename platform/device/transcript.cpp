#include "transcript.h"

#include <cstdio>
#include <fstream>

#include "deviceerror.h"

namespace platform::device {

std::string BytesToNotation(std::string_view bytes) {
    std::string out;
    bool inQuote = false;
    for (unsigned char c : bytes) {
        bool printable = c >= 0x20 && c <= 0x7E && c != '"';
        if (printable) {
            if (!inQuote) {
                if (!out.empty()) out += ' ';
                out += '"';
                inQuote = true;
            }
            out += static_cast<char>(c);
            continue;
        }
        if (inQuote) {
            out += '"';
            inQuote = false;
        }
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", c);
        if (!out.empty()) out += ' ';
        out += hex;
    }
    if (inQuote) out += '"';
    return out;
}

void TTranscriptRecorder::Bytes(std::string_view direction, std::string_view bytes) {
    if (bytes.empty()) return;
    std::lock_guard lock(mutex_);
    if (direction_ != direction) Flush();
    direction_ = direction;
    pending_ += bytes;
}

void TTranscriptRecorder::Event(std::string_view text) {
    std::lock_guard lock(mutex_);
    Flush();
    done_ += text;
    done_ += '\n';
}

void TTranscriptRecorder::Flush() {
    if (!direction_.empty()) done_ += direction_ + " " + BytesToNotation(pending_) + "\n";
    direction_.clear();
    pending_.clear();
}

std::string TTranscriptRecorder::Text() const {
    std::lock_guard lock(mutex_);
    std::string text = done_;
    if (!direction_.empty()) text += direction_ + " " + BytesToNotation(pending_) + "\n";
    return text;
}

void TTranscriptRecorder::Clear() {
    std::lock_guard lock(mutex_);
    done_.clear();
    direction_.clear();
    pending_.clear();
}

void TTranscriptRecorder::SaveToFile(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << Text();
    if (!out) throw EOrviDevice("Erro ao gravar o arquivo: " + path);
}

}  // namespace platform::device
