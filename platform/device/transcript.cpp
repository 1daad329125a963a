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

std::string NotationToBytes(std::string_view notation) {
    std::string out;
    for (std::size_t i = 0; i < notation.size();) {
        if (notation[i] == ' ') {
            ++i;
        } else if (notation[i] == '"') {
            const std::size_t end = notation.find('"', i + 1);
            out += notation.substr(i + 1, end - i - 1);
            i = end == std::string_view::npos ? notation.size() : end + 1;
        } else {
            out += static_cast<char>(std::stoi(std::string(notation.substr(i, 2)), nullptr, 16));
            i += 2;
        }
    }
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
