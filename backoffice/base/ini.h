#pragma once
// The INI files of the program folder (dovuzazodav.ini and the others), as
// forms and services read and write them: missing files and keys read as
// "", writes create them. The file name is found regardless of letter case.
#include <string>
#include <string_view>

namespace backoffice {

std::string LeIni(std::string_view arqIni, std::string_view secao, std::string_view variavel);
void GravaIni(std::string_view arqIni, std::string_view secao, std::string_view variavel, std::string_view valor);

}  // namespace backoffice
