#pragma once
// What the stock reports' layouts share.
#include <platform/report/model.h>

#include <string>

namespace backoffice::stock {

// Repeats a group's header line at the top of every page the group goes on
// to (not on a page the group starts on, where its own header prints): a
// line of `altura` mm under the page header, showing `texto`.
void RepeteCabecalhoGrupo(platform::report::Report& r, const std::string& grupo, const std::string& texto,
                          double altura = 6);

}  // namespace backoffice::stock
