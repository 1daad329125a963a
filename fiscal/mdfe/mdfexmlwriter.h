#pragma once
// TMDFeXmlWriter: one MDF-e model as the XML of layout 1.00 or 3.00, through
// the DF-e field engine. It rejects nothing: every doubtful value is an alert.
// The frame (root, infMDFe, infMDFeSupl, signature, protMDFe), ide and emit
// are in mdfexmlwriter.cpp; the modal groups in mdfexmlwriter_modal.cpp;
// documents, insurance, product, totals and the closing groups in
// mdfexmlwriter_docs.cpp.
#include "mdfe.h"

#include <fiscal/dfe/xmlwriter.h>

#include <string>
#include <vector>

namespace fiscal::mdfe {

using platform::xml::Node;

class TMDFeXmlWriterOptions : public dfe::TOrviXmlWriterOptions {
 public:
  bool AjustarTagNro = false;
  bool NormatizarMunicipios = false;
  std::string PathArquivoMunicipios;
  dfe::TOrviTagAssinatura GerarTagAssinatura = dfe::taSomenteSeAssinada;
  bool ValidarInscricoes = false;
};

class TMDFeXmlWriter : public dfe::TOrviXmlWriter {
 public:
  explicit TMDFeXmlWriter(TMDFe& mdfe);

  TMDFe& MDFe;
  TVersaoMDFe VersaoDF = ve100;
  int IdCSRT = 0;
  std::string CSRT;

  TMDFeXmlWriterOptions& Opcoes() { return static_cast<TMDFeXmlWriterOptions&>(TOrviXmlWriter::Opcoes()); }
  // Writes back infMDFe.Id, Ide.cDV, Ide.cMDF and, with the signature, signature.URI.
  bool GerarXml() override;
  std::string Xml() { return Document().toString(); }
  std::string ObterNomeArquivo() override;

  Node GerarInfMDFe();
  Node GerarIde();
  Node GerarEmit();
  Node GerarEnderEmit();
  Node GerarProtMDFe();
  Node GerarInfModal();
  Node GerarRodo();
  Node GerarInfANTT();
  Node GerarValePed();
  Node GerarVeicTracao();
  Node GerarProp(const Tprop& prop);
  std::vector<Node> GerarVeicReboque();
  Node GerarAereo();
  Node GerarAquav();
  Node GerarFerrov();
  Node GerarInfDoc();
  Node GerarInfMunDescarga(const TinfMunDescargaCollectionItem& m);
  std::vector<Node> GerarSeg();
  Node GerarProdPred();
  Node GerarTot();
  std::vector<Node> GerarLacres();
  std::vector<Node> GerarAutXML();
  Node GerarInfAdic();
  Node GerarInfRespTec();
  // Code, name and state of a municipality after the normalisation options.
  void AjustarMunicipioUF(int& cMun, std::string& xMun, std::string& uf, int cPais);

 protected:
  std::unique_ptr<dfe::TOrviXmlWriterOptions> CriarOpcoes() override;

 private:
  Node Campo(dfe::TOrviTipoCampo tipo, std::string_view id, std::string_view tag, int min, int max, int occ,
             const dfe::TOrviValor& valor, std::string_view descricao = {}, bool parseTexto = true);
  void AlertaOcorrencias(std::string_view id, std::string_view tag, int maximo);
  std::string VersaoTexto() const;
  // Layout 3.00 writes date-times with the state's UTC offset.
  Node CampoDataHora(std::string_view id, std::string_view tag, int occ, platform::sys::TDateTime dt,
                     std::string_view descricao);
  bool V300() const { return VersaoDF == ve300; }
  // The transport units, dangerous goods and partial-delivery groups of a document.
  void GerarUnidadesTransporte(Node& g, const TinfUnidTranspCTeCollection& lista);
  void GerarPerigosos(Node& g, const TPeriCTeCollection& lista);
  void GerarLacres(Node& g, const TlacresCollection& lista, const char* tag, const char* idLimite,
                   const char* idCampo);
  // Adds "Conteúdo inválido" for a key that is not empty and not valid.
  void ValidarChaveDoc(const std::string& digitos, const char* tag, const char* descricao);
  std::string ChaveMDFe;
};

}  // namespace fiscal::mdfe
