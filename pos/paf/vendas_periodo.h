#pragma once
// "Vendas do Período": the sales of a period of the signed-in company as the
// Sintegra file, straight from the database, signed and announced.
#include "pos/core/impressora.h"

#include <fiscal/sped/sintegra/sintegra.h>

#include <string>

namespace pos::paf {

using platform::sys::TDateTime;

// The tax-situation code of a group for 60A (`emA` true) or 60D/60I.
std::string SituacaoSintegra(std::string_view tipoGrp, std::string_view servico, double aliquota, bool emA);
// The rate without punctuation left-padded with "0" to 4 (17 "0017", 12.5 "0125").
std::string AliquotaSintegra(double aliquota);
// The file name: the certification report number and "ddmmyyyyhhmmss.txt".
std::string NomeArquivoSintegra(const std::string& laudo, TDateTime agora);

// Fills the writer's records from the database (records 10 to 75).
void MontaSintegra(ContextoJanelas& dm, fiscal::sped::sintegra::TOrviSintegra& s, TDateTime inicio, TDateTime fim);

// The whole file in the program folder; its full name, "" when nothing was
// written. A writer error is told and the file is neither signed nor
// announced; database errors raise.
std::string GeraSintegra(ContextoJanelas& dm, TFiscalECF& ecf, TDateTime inicio, TDateTime fim);

}  // namespace pos::paf
