#pragma once
// Program folder, data root and Windows-style paths mapped onto this file
// system. Folders returned end with "/".
#include <string>
#include <string_view>
#include <vector>

namespace platform::sys {

// MV_HOME when set, else the folder of the running executable.
std::string ProgramFolder();
// MV_DATA when set, else ~/.local/share/mvsuite/.
std::string DataRoot();

// "c:\MVNFCe\XMLs\" -> DataRoot() + "c/MVNFCe/XMLs/" (drive letter in lower
// case); "\\server\share\x" -> DataRoot() + "unc/server/share/x"; a relative
// "Skin\fundo.jpg" -> ProgramFolder() + "Skin/fundo.jpg"; a POSIX absolute
// path is kept. ".." never climbs above the root it is mapped under.
std::string MapWindowsPath(std::string_view path);

// The entry of 'folder' whose name equals 'name' regardless of letter case;
// when there is none, folder + name (the path to create, with the given case).
std::string FindFileNoCase(std::string_view folder, std::string_view name);

std::string IncludeTrailingPathDelimiter(std::string_view path);
std::string ExcludeTrailingPathDelimiter(std::string_view path);
std::string ExtractFilePath(std::string_view path);  // with the trailing "/"
std::string ExtractFileName(std::string_view path);
std::string ExtractFileExt(std::string_view path);   // with the ".", or ""
std::string ChangeFileExt(std::string_view path, std::string_view ext);

bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);
bool ForceDirectories(std::string_view path);
bool DeleteFile(std::string_view path);
bool RenameFile(std::string_view from, std::string_view to);
// Puts a complete file written under 'tempPath' in place of 'path' so that a
// power cut leaves the old or the new file, never a part: the temporary file
// is flushed to disk, renamed over 'path' (an existing one is replaced) and
// the folder is flushed so the rename itself survives. False when a step
// fails: before the rename the temporary file is removed and 'path' is
// untouched; when only the folder flush fails the new file is in place.
bool ReplaceFileDurably(std::string_view tempPath, std::string_view path);
// Writes 'content' to a fresh file beside 'path' (mode 0644) and puts it in
// place with ReplaceFileDurably. False when any step fails; 'path' then holds
// its old content (or nothing, when it did not exist).
bool WriteFileDurably(std::string_view path, std::string_view content);
// The same, without forcing anything to disk: a reader (or a restart after
// the process was killed) finds the old content or the whole new one, but a
// power cut may lose the write. For copies of what is kept durably elsewhere.
bool WriteFileAtomically(std::string_view path, std::string_view content);
// Gives the file 'existing' (already on disk) the further name 'path', in
// place of an older file there, as durably as WriteFileDurably: no second
// copy written. Later writes of either name through WriteFile* replace that
// name only. False when it cannot be done (another file system, links not
// supported): 'path' is then untouched and the caller writes the file instead.
bool LinkFileDurably(std::string_view existing, std::string_view path);

// A file put in place durably in two steps, so that the waits of the second
// (the flushes) can go alongside other durable work: Write puts the content in
// a fresh file beside 'path' (nothing forced yet, nothing in place); Place
// forces it to disk, puts it in place as 'path' and gives it the further names
// 'others' (links, each in place of an older file there; a copy where a link
// cannot be made), then flushes each folder once. A power cut leaves at each
// name the old file or the whole new one. Dropped before Place, the fresh file
// is removed and no name is touched.
class DurableFile {
public:
    DurableFile() = default;
    ~DurableFile();
    DurableFile(const DurableFile&) = delete;
    DurableFile& operator=(const DurableFile&) = delete;
    bool Write(std::string_view path, std::string_view content);
    bool Place(const std::vector<std::string>& others = {});
    const std::string& Path() const { return path_; }

private:
    void Drop();
    std::string path_, temp_, content_;
    int fd_ = -1;
};

// The system's temporary folder (TMPDIR or /tmp), with "/".
std::string TempDirectory();

// A fresh uniquely named folder under TempDirectory(), removed with its
// contents when the object goes.
class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "mv");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path_; }  // with "/"
    std::string File(std::string_view name) const { return path_ + std::string(name); }

private:
    std::string path_;
};

}  // namespace platform::sys
