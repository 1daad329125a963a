#pragma once
// The built-in layouts as report models, with the datasets and page state
// they need while they are laid out.
#include "danferl.h"

#include <platform/db/memdataset.h>

#include <memory>
#include <string>
#include <vector>

namespace fiscal::nfe::danfe {

struct TLayoutMontado {
  TLayoutMontado() = default;
  TLayoutMontado(const TLayoutMontado&) = delete;
  TLayoutMontado& operator=(const TLayoutMontado&) = delete;

  platform::report::Report relatorio;
  std::vector<std::unique_ptr<platform::db::MemDataSet>> dataSets;
  platform::db::MemDataSet& AdicionarDataSet(const std::string& nome);

  // Page-1-only parts of the page header (the stub) and the objects below
  // them, moved up on the continuation pages.
  std::vector<platform::report::ReportObject*> canhoto, emitente;
  std::vector<double> yEmitente;
  double alturaCanhoto = 0, alturaEmitente = 0;
  platform::report::Band* rodapeSoPrimeiraPagina = nullptr;

  // What the layout decided (read by the tests).
  TQuadroDuplicatas duplicatas;
  TDadosAdicionaisDivididos dadosAdicionais;
  bool faturaVisivel = false, issqnVisivel = false;
  int linhasVolume = 0;

  int contadorLinhas = 0;
  int pagina = 0;

  // Lays the report out twice: the first pass counts the pages for "fl. n/N".
  platform::report::PreparedReport Preparar(double agora);
};

std::unique_ptr<TLayoutMontado> MontarPaginaCheia(TOrviNFeDANFeRL& d, const TNFe& n, bool paisagem, bool pdf);
std::unique_ptr<TLayoutMontado> MontarSimplificado(TOrviNFeDANFeRL& d, const TNFe& n, bool etiquetaPropria);
std::unique_ptr<TLayoutMontado> MontarEtiqueta(TOrviNFeDANFeRL& d, const TNFe& n);
std::unique_ptr<TLayoutMontado> MontarEvento(TOrviNFeDANFeRL& d, const TInfEventoCollectionItem& ev, const TNFe* n);
std::unique_ptr<TLayoutMontado> MontarInutilizacao(TOrviNFeDANFeRL& d, const TInutilizacaoDANFE& inut, const TNFe* n);

}  // namespace fiscal::nfe::danfe
