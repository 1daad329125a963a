/*
 * Records print requests from the component in place of a printer. Every print override goes
 * through `Registrar`, which appends the operation name, the document pointer and the current
 * index to `chamadas`. Two of the PDF overrides also write a file through `Gravar`, which updates
 * the path that `ArquivoPDF` returns. The other overrides leave that path as it was.
 */
#pragma once
// A printer that records what the component asks of it; its PDF prints write
// a small file named by the document's key in a folder the test gives.

#include <fiscal/nfe/webservices/danfebase.h>
#include <platform/util/text.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace fiscal::nfe::testing {

class DANFEFalso : public TOrviNFeDANFEBase {
 public:
  struct Chamada {
    std::string operacao;
    // Kept as received and not owned: it may be null, and it dangles once the caller destroys the
    // document.
    const TNFe* nfe;
    int indice;
  };
  std::vector<Chamada> chamadas;
  std::vector<TOrviNFe*> vinculos;  // what each link and unlink said
  // `pasta` is joined to the file name with no separator, so it has to end in '/' to mean a
  // folder.
  std::string pasta, classe = "TDANFEFalso";
  TOrviTipoImpressao tipo = tiPaisagem;

  void ImprimirDANFE(const TNFe* n) override { Registrar("ImprimirDANFE", n); }
  void ImprimirDANFECancelado(const TNFe* n) override { Registrar("ImprimirDANFECancelado", n); }
  void ImprimirDANFEResumido(const TNFe* n) override { Registrar("ImprimirDANFEResumido", n); }
  void ImprimirDANFEPDF(const TNFe* n) override {
    Registrar("ImprimirDANFEPDF", n);
    // A null document gives "lista-nfe.pdf".
    Gravar((n ? platform::util::OnlyNumbers(n->infNFe.ID) : std::string("lista")) + "-nfe.pdf");
  }
  void ImprimirDANFEPDF(std::ostream& s, const TNFe* n) override {
    Registrar("ImprimirDANFEPDF(stream)", n);
    s << "%PDF-1.4 falso";
  }
  void ImprimirDANFEResumidoPDF(const TNFe* n) override { Registrar("ImprimirDANFEResumidoPDF", n); }
  void ImprimirDANFEResumidoPDF(std::ostream&, const TNFe* n) override { Registrar("ImprimirDANFEResumidoPDF(stream)", n); }
  void ImprimirEVENTO(const TNFe* n) override { Registrar("ImprimirEVENTO", n); }
  void ImprimirEVENTOPDF(const TNFe* n) override {
    Registrar("ImprimirEVENTOPDF", n);
    Gravar("evento.pdf");
  }
  void ImprimirINUTILIZACAO(const TNFe* n) override { Registrar("ImprimirINUTILIZACAO", n); }
  void ImprimirINUTILIZACAOPDF(const TNFe* n) override { Registrar("ImprimirINUTILIZACAOPDF", n); }
  const std::string& ArquivoPDF() const override { return arquivo_; }
  TOrviTipoImpressao TipoDANFE() const override { return tipo; }
  std::string NomeClasse() const override { return classe; }
  void setIndexImpressaoIndividual(int i) override { indice_ = i; }

 protected:
  void VinculoOrviNFe(TOrviNFe* nfe) override { vinculos.push_back(nfe); }

 private:
  void Registrar(const char* operacao, const TNFe* n) { chamadas.push_back({operacao, n, indice_}); }
  void Gravar(const std::string& nome) {
    arquivo_ = pasta + nome;
    std::ofstream(arquivo_, std::ios::binary) << "%PDF-1.4 falso";
  }
  std::string arquivo_;
  // Stays -1 until `setIndexImpressaoIndividual` is called, so an entry with -1 was recorded
  // before any index was set.
  int indice_ = -1;
};

}  // namespace fiscal::nfe::testing
