#pragma once
// TOrviCHQModelos: the cheque print positions per bank, read from an INI file
// in the printer maker's "BemaFi32.ini" form (section "Formato", one key per
// bank: 13 numbers, columns then lines) or, without a file, from the built-in
// table. Bank 000 serves any bank without a layout of its own.
#include <string>
#include <string_view>

#include "devices/ecf/driver/tabelas.h"

namespace devices::ecf {

struct TOrviCHQModelo {
  std::string Banco;
  int LinhaValor = 0, LinhaExtenso1 = 0, LinhaExtenso2 = 0, LinhaFavorecido = 0, LinhaLocal = 0;
  int ColunaValor = 0, ColunaExtenso1 = 0, ColunaExtenso2 = 0, ColunaFavorecido = 0, ColunaLocal = 0, ColunaDia = 0,
      ColunaMes = 0, ColunaAno = 0;
};

class TOrviCHQModelos : public TOrviECFListaInsert<TOrviCHQModelo> {
 public:
  const std::string& ArquivoBemaFiINI() const { return arquivo_; }
  // A missing file raises "Arquivo <name> não encontrado."; an existing one is loaded at once.
  void SetArquivoBemaFiINI(const std::string& valor);
  // Loads the table when empty; the bank's layout, else that of 000.
  TOrviCHQModelo* AchaModeloBanco(std::string_view banco);
  void CarregaModelosCheque();

 private:
  std::string arquivo_;
};

}  // namespace devices::ecf
