#pragma once
// Printing prepared pages through Qt print support (CUPS on this platform).
#include <string>
#include <vector>

#include "prepared.h"

class QWidget;

namespace platform::report {

struct PrintOptions {
    std::string printer;     // a printer by name; empty: the system's default printer
    std::string outputFile;  // not empty: Qt's PDF printer writing this file, no device needed
    int copies = 1;          // whole copies of the document, one after the other
    bool showDialog = false; // the print dialog first; cancelling it prints nothing
    std::string documentName;
    QWidget* dialogParent = nullptr;
};

std::vector<std::string> availablePrinters();
std::string defaultPrinter();  // empty when there is none
bool printerExists(const std::string& name);

// Prints every page copies times. Returns false when the user cancelled the
// dialog. Throws ReportError naming the printer when it is not installed,
// when there is no default printer, or when the printer refuses the job.
bool print(const PreparedReport& report, const PrintOptions& options);

}  // namespace platform::report
