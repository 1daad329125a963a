#pragma once
// The HTML writer of prepared reports: one XHTML document (well-formed XML,
// UTF-8) with one block per page and every object at its place in
// millimetres; texts as text, rules and frames as borders, pictures and bar
// codes as embedded PNG images.
#include <iosfwd>
#include <string>

#include "prepared.h"

namespace platform::report {

void exportHtml(const PreparedReport& report, std::ostream& out);
// The folder is created when missing; the file is written whole or not at all.
void exportHtml(const PreparedReport& report, const std::string& path);

}  // namespace platform::report
