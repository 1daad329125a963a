#pragma once
// The file and report functions of the fiscal menu without its window: the
// fiscal-memory file copy, the report of transfers between tables and the
// production index table. Messages go through the context's Aviso.
#include "pos/core/impressora.h"

#include <string>
#include <vector>

namespace pos::paf {

// "Arq. MF": ArqMF.bin of the PAF folder copied over ArqMF.txt and signed
// (one signature line however often it runs). Nothing without a printer.
// False when nothing was done; a missing ArqMF.bin with no earlier copy
// raises the file error.
bool GeraArquivoMF(TFiscalECF& ecf);

// The lines of the table-transfer report: title, blank, then per open account
// that received items from another table its heading, rules, item lines and
// a blank line.
std::vector<std::string> LinhasTransferenciaMesas(ContextoJanelas& dm);
// "Transf. Mesas": the report above printed as a management report; nothing
// without a printer.
bool ImprimeTransferenciaMesas(ContextoJanelas& dm, TFiscalECF& ecf);

// One line of the production table's product or component.
std::string LinhaProdutoComposto(int codPro, const std::string& nome);
std::string LinhaComponente(int codComponente, Currency quantidade, const std::string& nome);
// "Tab.Índice Técnico Produção": TabelaProducao.TXT in the PAF folder, signed;
// its full name. Read errors are told ("erro ao buscar os produto") and the
// file goes on.
std::string GeraTabelaProducao(ContextoJanelas& dm, TFiscalECF& ecf);

}  // namespace pos::paf
