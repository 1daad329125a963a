#pragma once
// A readable record of one exchange with a device, kept as a text file that
// a test compares with a golden transcript.
//
// One line per run of bytes in one direction ("TX" from the program to the
// device, "RX" back), bytes in hexadecimal with printable runs in double
// quotes:  TX 1C "R" C8 "082"
// Consecutive runs in the same direction join one line, so the way a read
// was split does not change the transcript. Line events: "CTS 1", "DSR 0",
// "DTR 1", "RTS 0", "QUEDA" (the line dropped).
#include <mutex>
#include <string>
#include <string_view>

namespace platform::device {

// Bytes in the notation above ("" for no bytes).
std::string BytesToNotation(std::string_view bytes);
// The bytes a notation stands for (hexadecimal pairs and double-quoted runs, blanks between).
std::string NotationToBytes(std::string_view notation);

class TTranscriptRecorder {
public:
    void Tx(std::string_view bytes) { Bytes("TX", bytes); }
    void Rx(std::string_view bytes) { Bytes("RX", bytes); }
    void Event(std::string_view text);

    // The whole transcript, each line ended by "\n".
    std::string Text() const;
    void Clear();
    // Throws EOrviDevice when the file cannot be written.
    void SaveToFile(const std::string& path) const;

private:
    void Bytes(std::string_view direction, std::string_view bytes);
    void Flush();

    mutable std::mutex mutex_;
    std::string done_;
    std::string direction_;
    std::string pending_;
};

}  // namespace platform::device
