#include "qtsupport.h"

#include <clocale>
#include <mutex>

#include <QApplication>
#include <QCoreApplication>

#include "fonts.h"

namespace platform::report::detail {

void ensureApplication() {
    if (QCoreApplication::instance()) {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            throw ReportError("O relatório precisa de uma aplicação gráfica (QGuiApplication).");
        return;
    }
    // Kept for the life of the process, as a program's own application would be.
    static int argc = 1;
    static char name[] = "mvreport";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    // Qt has just set the C locale from the environment; numbers are read and
    // written with "." inside the platform, whatever the user's language.
    std::setlocale(LC_NUMERIC, "C");
}

void ensurePrintFonts() {
    // Retried on the next text after a failure, so the error shows every time.
    static std::mutex mutex;
    static bool loaded = false;
    const std::lock_guard lock(mutex);
    if (loaded) return;
    loadPrintFonts(printFontFolder());
    loaded = true;
}

QFont toQFont(const Font& f) {
    ensureApplication();
    ensurePrintFonts();
    QFont q(qs(printFamily(f.family)));
    q.setPointSizeF(f.size);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setKerning(false);
    return q;
}

}  // namespace platform::report::detail
