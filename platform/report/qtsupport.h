#pragma once
// Qt pieces shared by the measurer and the renderers (internal).
#include <QFont>
#include <QString>

#include "model.h"

namespace platform::report::detail {

// Painting and font metrics need a Qt application; programs have one, tools
// and tests may not: one is made on first use.
void ensureApplication();

// Loads the print fonts once (fonts.h); throws ReportError when they are missing.
void ensurePrintFonts();
// The Qt font a print draws f with: always one of the print families.
QFont toQFont(const Font& f);
inline QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

constexpr double kMeasureDpi = 1200.0;

}  // namespace platform::report::detail
