/*
 * Holds a fixed table of print families on which everything else here is built. printFamily() maps
 * a requested name to a family through its aliases; loadPrintFonts() registers every face with Qt
 * and then checks which face Qt really picks. A family added to the table is used by both, but the
 * message in printFamily() lists the names by hand. Failures are thrown as ReportError.
 */
#include "fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <filesystem>

#include "model.h"
#include "qtsupport.h"

namespace platform::report {

const std::vector<PrintFamily>& printFamilies() {
    // The italic faces are in fonts-dejavu-extra; without them Qt would slant
    // the upright face, or fontconfig would offer another family's italic.
    static const std::vector<PrintFamily> families = {
        {"DejaVu Sans",
         {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"},
         "fonts-dejavu-core, fonts-dejavu-extra",
         {"dejavu sans", "arial", "helvetica", "sans", "sans-serif"}},
        {"DejaVu Serif",
         {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf", "DejaVuSerif-BoldItalic.ttf"},
         "fonts-dejavu-core, fonts-dejavu-extra",
         {"dejavu serif", "times new roman", "times", "serif"}},
        {"DejaVu Sans Mono",
         {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf",
          "DejaVuSansMono-BoldOblique.ttf"},
         "fonts-dejavu-core, fonts-dejavu-extra",
         {"dejavu sans mono", "courier new", "courier", "monospace"}},
    };
    return families;
}

// Aliases are compared whole with the lower-case request, so an alias written with a capital would
// never match, and "Arial Black" is refused.
std::string printFamily(const std::string& requested) {
    const std::string name = lowerAscii(requested);
    for (const PrintFamily& f : printFamilies())
        for (const char* alias : f.aliases)
            if (name == alias) return f.family;
    throw ReportError("Fonte \"" + requested +
                      "\" não disponível para impressão; use DejaVu Sans, DejaVu Serif ou DejaVu Sans Mono.");
}

std::string printFontFolder() { return "/usr/share/fonts/truetype/dejavu"; }

void loadPrintFonts(const std::string& folder) {
    detail::ensureApplication();
    for (const PrintFamily& f : printFamilies())
        for (const char* file : f.files) {
            const std::string path = (std::filesystem::path(folder) / file).string();
            // Tested before Qt sees the file, so that a missing file is reported with the packages
            // that hold it.
            if (!std::filesystem::is_regular_file(path))
                throw ReportError("Fonte de impressão não encontrada: " + path + " (pacotes " + f.packages + ").");
            const int id = QFontDatabase::addApplicationFont(detail::qs(path));
            // Qt returns -1 for a file it cannot load. The family test catches a readable font
            // file that holds some other family.
            if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(detail::qs(f.family)))
                throw ReportError("Fonte de impressão inválida: " + path + ".");
        }
    // Runs after every file is registered, since Qt matches a request against all the fonts it
    // knows. Each family is tried in its four combinations of bold and italic.
    for (const PrintFamily& f : printFamilies())
        for (const bool bold : {false, true})
            for (const bool italic : {false, true}) {
                QFont q(detail::qs(f.family));
                q.setBold(bold);
                q.setItalic(italic);
                // QFontInfo describes the font Qt matched, while QFont only repeats the request;
                // comparing the two reveals a substitution.
                const QFontInfo used(q);
                if (used.family() != detail::qs(f.family) || used.bold() != bold || used.italic() != italic)
                    throw ReportError("Fonte de impressão \"" + std::string(f.family) + "\" substituída por \"" +
                                      used.family().toStdString() + "\".");
            }
}

}  // namespace platform::report
