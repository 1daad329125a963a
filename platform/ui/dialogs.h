#pragma once
// Open and save file dialogs, and the folder chooser. Tests answer them through a FileDialogHook.

#include <platform/ui/component.h>

#include <functional>
#include <optional>
#include <string>

namespace platform::ui {

class FileDialog : public Component {
public:
    FileDialog(Component* owner, bool save, bool folder = false) : Component(owner), save_(save), folder_(folder) {}
    std::string FileName() const { return fileName_; }
    void SetFileName(std::string f) { fileName_ = std::move(f); }
    // Windows filter text: "Arquivos XML|*.xml|Todos|*.*".
    void SetFilter(std::string f) { filter_ = std::move(f); }
    const std::string& Filter() const { return filter_; }
    void SetInitialDir(std::string d) { initialDir_ = std::move(d); }
    const std::string& InitialDir() const { return initialDir_; }
    void SetDefaultExt(std::string e) { defaultExt_ = std::move(e); }
    void SetTitle(std::string t) { title_ = std::move(t); }
    const std::string& Title() const { return title_; }
    bool IsSave() const { return save_; }
    bool IsFolder() const { return folder_; }
    // True with FileName set when the user chose a file.
    bool Execute();

    // A chosen path, or nullopt for Cancel; replaces the real dialog.
    using Hook = std::function<std::optional<std::string>(const FileDialog&)>;
    static void SetHook(Hook hook);

private:
    bool save_;
    bool folder_;
    std::string fileName_, filter_, initialDir_, defaultExt_, title_;
};

class OpenDialog : public FileDialog {
public:
    explicit OpenDialog(Component* owner) : FileDialog(owner, false) {}
};

class SaveDialog : public FileDialog {
public:
    explicit SaveDialog(Component* owner) : FileDialog(owner, true) {}
};

// Chooses an existing folder: FileName is the folder chosen.
class FolderDialog : public FileDialog {
public:
    explicit FolderDialog(Component* owner) : FileDialog(owner, false, true) {}
};

}  // namespace platform::ui
