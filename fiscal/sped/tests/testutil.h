#pragma once
// Helpers of the sped tests: unique temporary folders, reading a written file back,
// splitting a register line into its fields.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

namespace fiscal::sped::testutil {

inline platform::sys::Currency Cur(double v) { return platform::sys::Currency::FromDouble(v); }
inline platform::sys::TDateTime Data(int y, int m, int d) { return platform::sys::EncodeDate(y, m, d); }

// A fresh folder under the temp directory, removed with the object.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("sped_test_" + std::to_string(rd()) + "_" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::string Path() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The lines of a CR LF file, without the line ends.
inline std::vector<std::string> ReadLines(const std::string& file) {
  std::string text = ReadBytes(file);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t p; (p = text.find("\r\n", start)) != std::string::npos; start = p + 2)
    lines.push_back(text.substr(start, p - start));
  return lines;
}

// "|C100|0|1|" -> {"C100", "0", "1"}.
inline std::vector<std::string> Campos(const std::string& line) {
  std::vector<std::string> out;
  std::size_t start = 1;
  for (std::size_t p; (p = line.find('|', start)) != std::string::npos; start = p + 1)
    out.push_back(line.substr(start, p - start));
  return out;
}

}  // namespace fiscal::sped::testutil
