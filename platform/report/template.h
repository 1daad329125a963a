#pragma once
// Report templates in our own text format (README.md, "Template format"),
// loaded at run time by file name from the program's Report folder.
#include <string>
#include <string_view>

#include "model.h"

namespace platform::report {

// What a missing template raises unless the caller names its own message;
// "%s" becomes the file name.
inline constexpr const char* kMissingTemplateMessage = "Arquivo de relatório \"%s\" não encontrado.";

// The Report folder of the program (<program folder>/Report/, the folder
// name matched without regard to case), with "/".
std::string reportFolder();

// A bare name is looked up in reportFolder(), a name with a folder where it
// says; the file name is matched without regard to case. A missing file
// raises ReportError with missingMessage. Relative picture files of the
// template are taken from the template's own folder.
Report loadTemplate(const std::string& fileName, const std::string& missingMessage = kMissingTemplateMessage);

// Parses template text; sourceName names it in error messages and baseFolder
// is where relative picture files are looked for.
Report parseTemplate(std::string_view text, const std::string& sourceName = "(texto)",
                     const std::string& baseFolder = {});

}  // namespace platform::report
