#pragma once
// Draws prepared pages with Qt: onto any QPainter, into images (PNG) and
// into PDF files.
#include <iosfwd>
#include <string>
#include <vector>

#include <QImage>

#include "prepared.h"

class QPainter;

namespace platform::report {

// Draws one page with its top-left corner at the painter's origin, at
// dotsPerMm device pixels per millimetre.
void renderPage(QPainter& painter, const PreparedPage& page, double dotsPerMm);

// The page as an image on white, at dpi dots per inch.
QImage renderPageImage(const PreparedReport& report, size_t pageIndex, double dpi = 150);

// Writes the pages as PNG files: one page to path itself, more as
// "<stem>-1.png", "<stem>-2.png", ... beside it. Returns the files written.
std::vector<std::string> exportPng(const PreparedReport& report, const std::string& path, double dpi = 150);

struct PdfInfo {
    std::string title;    // empty: the report's title
    std::string creator;  // the software credit
    // Written in the document's metadata (XMP) when any of them is set.
    std::string author = {};
    std::string subject = {};
    std::string keywords = {};
};

// Writes the pages into one PDF file; the folder is created when missing.
void exportPdf(const PreparedReport& report, const std::string& path, const PdfInfo& info = {});
// Writes the pages as one PDF into a stream the caller owns.
void exportPdf(const PreparedReport& report, std::ostream& out, const PdfInfo& info = {});

}  // namespace platform::report
