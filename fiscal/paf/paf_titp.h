#pragma once
// The technical production index listing: for each good a shop makes, the
// inputs that go into it, as a readable listing in columns.
#include <string>

#include "fiscal/paf/pafregistros.h"

namespace fiscal::paf {

struct TTITP_Base {
  std::string Codigo, Ean, Descricao, Unidade, CST;
  double Aliquota = 0, VlrUnitario = 0, Quantidade = 0;
};
struct TTITP_Insumo : TTITP_Base {};
using TTITP_Insumos = TRegistroList<TTITP_Insumo>;
struct TTITP_Mercadoria : TTITP_Base {
  TTITP_Insumos Insumos;
};
using TTITP_Mercadorias = TRegistroList<TTITP_Mercadoria>;

class TPAF_TITP : public TOrviPAFBloco {
 public:
  std::string Titulo;
  TDateTime DataHora = 0;
  TTITP_Mercadorias Mercadorias;

  void LimpaRegistros() override;
  // The heading, the goods with their inputs and the empty lines; nothing without goods.
  void WriteMercadorias();
  // "Arquivo gerado em: dd/mm/yyyy as hh:mm <count> mercadoria(s) listada(s)".
  std::string LinhaFechamento() const;
  static std::string Tracos() { return std::string(116, '-'); }

 private:
  void WriteInsumos(const TTITP_Insumos& insumos);
  std::string Linha(std::string_view tipo, const TTITP_Base& b) const;
};

}  // namespace fiscal::paf
