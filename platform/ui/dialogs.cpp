#include "platform/ui/dialogs.h"

#include "platform/ui/application.h"
#include "platform/ui/detail/qt.h"

#include <QFileDialog>
#include <QStringList>

namespace platform::ui {

namespace {
FileDialog::Hook& TheHook() {
    static FileDialog::Hook h;
    return h;
}

// "Name|*.a;*.b|Other|*.c" -> "Name (*.a *.b);;Other (*.c)"
QString QtFilter(const std::string& f) {
    const QStringList parts = detail::Q(f).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    return out.join(";;");
}
}  // namespace

void FileDialog::SetHook(Hook hook) { TheHook() = std::move(hook); }

bool FileDialog::Execute() {
    std::optional<std::string> chosen;
    if (TheHook()) {
        chosen = TheHook()(*this);
    } else {
        Application::Initialize();
        const QString start = detail::Q(fileName_.empty() ? initialDir_ : fileName_);
        const QString r = folder_ ? QFileDialog::getExistingDirectory(nullptr, detail::Q(title_), start)
                          : save_ ? QFileDialog::getSaveFileName(nullptr, detail::Q(title_), start, QtFilter(filter_))
                                  : QFileDialog::getOpenFileName(nullptr, detail::Q(title_), start, QtFilter(filter_));
        if (!r.isEmpty()) chosen = detail::S(r);
    }
    if (!chosen) return false;
    fileName_ = *chosen;
    if (save_ && !defaultExt_.empty() && fileName_.find('.', fileName_.find_last_of('/') + 1) == std::string::npos)
        fileName_ += "." + defaultExt_;
    return true;
}

}  // namespace platform::ui
