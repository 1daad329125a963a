#pragma once
// The band engine: lays a report out into pages.
//
// Page flow: every page starts with the page header, the first page then
// the title, every page then the column header; data bands follow; the page
// footer sits at the bottom of every page; the summary comes after the last
// data. A band that does not fit below what a page already holds moves to a
// new page. A roll page (height 0) never breaks and ends where its content ends.
//
// Data: a master band prints once per row of its dataset (once when it has
// none); group headers placed before it open a group whenever their
// condition changes, and their footers (after the master's detail bands)
// close it, seeing the last row of the group. Detail bands print, under each
// master row, the rows of their dataset whose detail fields equal the
// master's key fields.
//
// Aggregates (SUM, COUNT, AVG, MIN, MAX) count every printed row of the
// dataset they name; in a group band they start again with each group, in
// the page header or footer with each page, elsewhere they run over the
// whole report. TOTALPAGES is known because the report is laid out twice
// when it is used.
//
// Errors (ReportError): a dataset, field or variable that the report names
// but the caller did not bind or define; a broken expression; a picture file
// that is missing; bar code data that cannot be encoded. Each names the object.
#include "measure.h"
#include "model.h"
#include "prepared.h"

namespace platform::report {

struct PrepareOptions {
    double now = -1;  // the clock of DATE, TIME and NOW (day number); < 0: the system clock
};

PreparedReport prepare(Report& report, const PrepareOptions& options = {});
PreparedReport prepare(Report& report, const TextMeasurer& measurer, const PrepareOptions& options = {});

}  // namespace platform::report
