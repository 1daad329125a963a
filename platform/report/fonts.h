#pragma once
// The font families prints are drawn with. A print must come out the same on
// every machine, so the engine never lets fontconfig choose a face: a layout
// names one of these families, or a Windows name that stands for one of them,
// and their faces are loaded from the files of the packages the set-up
// installs (scripts/packages.txt).
#include <string>
#include <vector>

namespace platform::report {

struct PrintFamily {
    const char* family;    // "DejaVu Serif"
    const char* files[4];  // regular, bold, italic, bold italic, in printFontFolder()
    const char* packages;  // the Debian packages holding the files
    std::vector<const char*> aliases;  // lower case: "times new roman", "serif"
};

const std::vector<PrintFamily>& printFamilies();

// The family a print uses for the requested one (letter case ignored):
// "Times New Roman" gives "DejaVu Serif", "Arial" "DejaVu Sans", "Courier New"
// "DejaVu Sans Mono". Throws ReportError for any other family.
std::string printFamily(const std::string& requested);

// Where the font packages install the faces.
std::string printFontFolder();

// Registers every face of printFamilies() from folder with Qt (needs the Qt
// application) and checks that Qt then draws each family with it. Throws
// ReportError naming the first missing file and its package. The engine calls
// it once, with printFontFolder(), before it measures or draws any text.
void loadPrintFonts(const std::string& folder);

}  // namespace platform::report
