#pragma once
// The published field tables of both EFD files, carried by the program (a station has no
// copy of the guides): register, position, field name and whether the guide requires it.
// ObrigatoriosVazios reads a written file back and lists the required fields left empty,
// so a run can name them in its log before the validation program refuses the file.
#include <span>
#include <string>
#include <vector>

namespace fiscal::sped {

enum class TArquivoEFD { IcmsIpi, Contribuicoes };

struct TCampoLeiaute {
  const char* reg;
  int posicao;  // 1 is REG
  const char* campo;
  bool obrigatorio;
};

std::span<const TCampoLeiaute> CamposDoLeiaute(TArquivoEFD arquivo);

// One required field found empty: in how many lines and the first of them (1-based).
struct TObrigatorioVazio {
  std::string reg, campo;
  int posicao = 0;
  int linhas = 0;
  int primeiraLinha = 0;
};

// In order of first appearance. A cancelled, denied or voided C100 (COD_SIT 02 to 05) is
// checked only up to its key and without COD_PART, as the guide leaves the rest of it
// empty; an NFC-e's C100 (model 65) has no COD_PART either.
std::vector<TObrigatorioVazio> ObrigatoriosVazios(const std::string& arquivo, TArquivoEFD tipo);

// "Registro C170, campo CST_PIS (obrigatório) vazio em 3 linha(s), a primeira a 45".
std::string DescreveObrigatorioVazio(const TObrigatorioVazio& f);

// A C170 or C190 of an EFD ICMS/IPI file whose tax fields contradict themselves or their
// document: a CFOP empty or all zeros; a CST of no ICMS due (x40, x41, x50) with ICMS on the
// line; or a document (C100) with ICMS whose C190 lines hold less, the lines of no ICMS due
// being those named. In file order.
struct TIncoerenciaItem {
  std::string reg;
  int linha = 0;  // 1-based
  std::string descricao;
};
std::vector<TIncoerenciaItem> IncoerenciasDosItens(const std::string& arquivo);

// "Registro C190 na linha 12: CFOP vazio ou zerado".
std::string DescreveIncoerencia(const TIncoerenciaItem& i);

}  // namespace fiscal::sped
