/*
 * Builds the XML tree of one electronic manifest from the model it holds by reference. GerarXml
 * comes first: it fixes the layout, computes the access key and writes the key's parts back to the
 * model, and the group builders then read that shared state. Each builder returns a detached node
 * or a list of nodes, and its caller attaches them, so the order of the calls is the order of the
 * elements. Fields go through the inherited engine, which is given length limits and an occurrence
 * flag; checks made here add alerts and leave the value in the document.
 */
#include "mdfexmlwriter.h"

#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/exceptions.h>
#include <fiscal/dfe/fusohorario.h>
#include <fiscal/dfe/pcnconversao.h>
#include <platform/util/text.h>

#include <charconv>

namespace fiscal::mdfe {

using namespace fiscal::dfe;
using platform::util::OnlyNumbers;
using platform::util::Trim;

namespace {
constexpr const char* kConteudoInvalido = "Conteúdo inválido";
constexpr const char* kNenhumValor = "Nenhum valor informado";
}  // namespace

// The model is kept as a reference, so it must outlive the writer. The options are rebuilt in this
// body because a virtual call made while the base class is being constructed would not reach the
// CriarOpcoes override below.
TMDFeXmlWriter::TMDFeXmlWriter(TMDFe& mdfe) : MDFe(mdfe) { RecriarOpcoes(); }

// Opcoes() downcasts with static_cast and no check, so the object made here must stay a
// TMDFeXmlWriterOptions or a type derived from it.
std::unique_ptr<TOrviXmlWriterOptions> TMDFeXmlWriter::CriarOpcoes() {
  return std::make_unique<TMDFeXmlWriterOptions>();
}

// The digits come from the Id that GerarXml stores, "MDFe" plus the key, so the name is the key
// followed by "-mdfe.xml". Before GerarXml it reflects whatever Id the model already had.
std::string TMDFeXmlWriter::ObterNomeArquivo() { return OnlyNumbers(MDFe.infMDFe.Id) + "-mdfe.xml"; }

Node TMDFeXmlWriter::Campo(TOrviTipoCampo tipo, std::string_view id, std::string_view tag, int min, int max, int occ,
                           const TOrviValor& valor, std::string_view descricao, bool parseTexto) {
  return AdicionarCampo(tipo, id, tag, min, max, occ, valor, descricao, parseTexto);
}

// Reports an oversized list without cutting it: callers write every item and call this once
// afterwards, so 51 loading municipalities give 51 elements and one alert.
void TMDFeXmlWriter::AlertaOcorrencias(std::string_view id, std::string_view tag, int maximo) {
  AdicionarAlerta(id, tag, "", "Número de ocorrências maior que o máximo permitido - Máximo " + std::to_string(maximo));
}

// "#0.00" with a point whatever the process locale.
std::string TMDFeXmlWriter::VersaoTexto() const {
  // The buffer bounds the text: 3.0 becomes "3.00", while a number too long for 32 characters
  // makes to_chars fail and yields "0.00".
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, MDFe.infMDFe.versao, std::chars_format::fixed, 2);
  return ec == std::errc() ? std::string(buf, end) : std::string("0.00");
}

Node TMDFeXmlWriter::CampoDataHora(std::string_view id, std::string_view tag, int occ, platform::sys::TDateTime dt,
                                   std::string_view descricao) {
  // The lengths follow the two formats: 19 characters for a date and time such as
  // 2020-01-31T08:00:00, and 25 once a six-character offset such as -03:00 is added. The offset
  // depends on Ide.cUF, so the state code must be set first.
  if (V300()) return Campo(tcStr, id, tag, 25, 25, occ, DataHoraComFuso(dt, MDFe.Ide.cUF), descricao);
  return Campo(tcDatHor, id, tag, 19, 19, occ, dt, descricao);
}

bool TMDFeXmlWriter::GerarXml() {
  // Alerts from an earlier run are dropped, so the list describes this document alone.
  ListaDeAlertas().clear();
  // Must precede the builders, since V300() reads VersaoDF. Exactly 3.0 selects layout 3.00; other
  // values select 1.00.
  VersaoDF = MDFe.infMDFe.versao == 3.0 ? ve300 : ve100;
  TIde& ide = MDFe.Ide;
  // A non-numeric model or emission type fails here, before anything is written.
  const int modelo = std::stoi(ide.modelo);
  const int tpEmis = std::stoi(TipoEmissaoToStr(ide.tpEmis));
  // The key is built from these fields, so changing one of them later needs a new GerarXml call.
  // It must exist before the groups, because the Id, the signature URI and the CSRT hash use it.
  ChaveMDFe = GerarChaveAcesso(ide.cUF, ide.dhEmi, MDFe.emit.CNPJCPF, ide.serie, ide.nMDF, tpEmis, ide.cMDF, modelo);
  MDFe.infMDFe.Id = "MDFe" + ChaveMDFe;
  // The check digit and the numeric code are read back from the finished key, so the ide group
  // written later agrees with the key in the Id.
  ide.cDV = ExtrairDigitoChaveAcesso(ChaveMDFe);
  ide.cMDF = ExtrairCodigoChaveAcesso(ChaveMDFe);

  Document().clear();
  Node mdfe = CriarElemento("MDFe", kNamespaceMDFe);
  // A protocol number in the model is what marks an authorised manifest. With one, mdfeProc
  // becomes the root and holds MDFe followed by protMDFe; without one, MDFe itself is the root.
  const bool distribuicao = !MDFe.procMDFe.nProt.empty();
  Node root = mdfe;
  if (distribuicao) {
    root = CriarElemento("mdfeProc", kNamespaceMDFe);
    root.setAttribute("versao", VersaoTexto());
  }
  Document().setRoot(root);
  if (distribuicao) root.appendChild(mdfe);
  mdfe.appendChild(GerarInfMDFe());

  if (!MDFe.infMDFeSupl.qrCodMDFe.empty()) {
    Node supl = mdfe.addChild("infMDFeSupl");
    // The text already carries its CDATA markers, so parseTexto is false to have it taken as it
    // stands.
    supl.appendChild(Campo(tcStr, "#318", "qrCodMDFe", 50, 1000, 1, "<![CDATA[" + MDFe.infMDFeSupl.qrCodMDFe + "]]>",
                           "Texto do QR-Code para consulta", false));
  }

  const TSignature& s = MDFe.signature;
  const auto opcao = Opcoes().GerarTagAssinatura;
  const bool todos = !s.DigestValue.empty() && !s.SignatureValue.empty() && !s.X509Certificate.empty();
  const bool nenhum = s.DigestValue.empty() && s.SignatureValue.empty() && s.X509Certificate.empty();
  if (opcao == taSempre || (opcao == taSomenteSeAssinada && todos) || (opcao == taSomenteParaNaoAssinada && nenhum)) {
    // The URI has to be set before GerarSignature reads the structure, and it must equal "#" plus
    // the Id of infMDFe, because that is how the signature names the element it covers.
    MDFe.signature.URI = "#MDFe" + ChaveMDFe;
    mdfe.appendChild(GerarSignature(MDFe.signature));
  }
  if (distribuicao) root.appendChild(GerarProtMDFe());
  return true;
}

// The sequence of appendChild calls is the element order of the layout, so a new group must be
// inserted at its schema position. Seg, lacres and autXML return lists because they repeat as
// direct children with no wrapping element.
Node TMDFeXmlWriter::GerarInfMDFe() {
  Node inf = CriarElemento("infMDFe");
  inf.setAttribute("Id", MDFe.infMDFe.Id);
  inf.setAttribute("versao", VersaoTexto());
  inf.appendChild(GerarIde());
  inf.appendChild(GerarEmit());
  inf.appendChild(GerarInfModal());
  inf.appendChild(GerarInfDoc());
  if (V300()) {
    for (const Node& n : GerarSeg()) inf.appendChild(n);
    if (!MDFe.prodPred.xProd.empty()) inf.appendChild(GerarProdPred());
  }
  inf.appendChild(GerarTot());
  for (const Node& n : GerarLacres()) inf.appendChild(n);
  for (const Node& n : GerarAutXML()) inf.appendChild(n);
  // GerarInfAdic returns an empty Node when it has no text to write, so this call needs no
  // condition here.
  inf.appendChild(GerarInfAdic());
  if (V300() && !MDFe.infRespTec.CNPJ.empty()) inf.appendChild(GerarInfRespTec());
  return inf;
}

Node TMDFeXmlWriter::GerarIde() {
  TIde& ide = MDFe.Ide;
  Node g = CriarElemento("ide");
  g.appendChild(Campo(tcInt, "#5", "cUF", 2, 2, 1, ide.cUF, "Código IBGE da UF"));
  // The alert comes after the field has been appended, so an unknown state code still appears in
  // the XML.
  if (!ValidarCodigoUF(ide.cUF)) AdicionarAlerta("#5", "cUF", "Código IBGE da UF", kConteudoInvalido);
  g.appendChild(Campo(tcStr, "#6", "tpAmb", 1, 1, 1, TipoAmbienteToStr(ide.tpAmb), "Identificação do Ambiente"));
  g.appendChild(Campo(tcStr, "#7", "tpEmit", 1, 1, 1, TpEmitenteMDFeToStr(ide.tpEmit), "Tipo do Emitente"));
  // The carrier type is left out when the model says ttNenhum.
  if (V300() && ide.tpTransp != ttNenhum)
    g.appendChild(Campo(tcStr, "#7", "tpTransp", 1, 1, 1, TransportadorMDFeToStr(ide.tpTransp), "Tipo de Transportador"));
  g.appendChild(Campo(tcInt, "#7", "mod", 2, 2, 1, std::stoi(ide.modelo), "Modelo do Documento Fiscal"));
  g.appendChild(Campo(tcInt, "#8", "serie", 1, 3, 1, ide.serie, "Série do Documento Fiscal"));
  g.appendChild(Campo(tcInt, "#9", "nMDF", 1, 9, 1, ide.nMDF, "Numero do Documento Fiscal"));
  // cMDF and cDV are the values GerarXml took from the key, so calling this builder on its own
  // writes whatever the model held before.
  g.appendChild(Campo(tcInt, "#10", "cMDF", 8, 8, 1, ide.cMDF, "Código do Documento Fiscal"));
  g.appendChild(Campo(tcInt, "#11", "cDV", 1, 1, 1, ide.cDV, "Digito Verificador"));
  g.appendChild(Campo(tcStr, "#12", "modal", 1, 1, 1, ModalMDFeToStr(ide.modal), "Tipo de Modal"));
  g.appendChild(CampoDataHora("#13", "dhEmi", 1, ide.dhEmi, "Data de emissão"));
  g.appendChild(Campo(tcStr, "#14", "tpEmis", 1, 1, 1, TipoEmissaoToStr(ide.tpEmis), "Tipo de Emissão"));
  g.appendChild(Campo(tcStr, "#16", "procEmi", 1, 1, 1, ProcessoEmissaoToStr(ide.procEmi), "Processo de emissão do DF-e"));
  g.appendChild(Campo(tcStr, "#17", "verProc", 1, 20, 1, ide.verProc, "Versão do processo de emissão"));
  g.appendChild(Campo(tcStr, "#18", "UFIni", 2, 2, 1, ide.UFIni, "Sigla da UF"));
  if (!ValidarUF(ide.UFIni)) AdicionarAlerta("#018", "UFIni", "Sigla da UF", kConteudoInvalido);
  g.appendChild(Campo(tcStr, "#19", "UFFim", 2, 2, 1, ide.UFFim, "Sigla da UF"));
  if (!ValidarUF(ide.UFFim)) AdicionarAlerta("#019", "UFFim", "Sigla da UF", kConteudoInvalido);
  for (const auto& m : ide.infMunCarrega) {
    Node c = g.addChild("infMunCarrega");
    c.appendChild(Campo(tcInt, "#21", "cMunCarrega", 7, 7, 1, m.cMunCarrega, "Código do Município de Carregamento"));
    c.appendChild(Campo(tcStr, "#22", "xMunCarrega", 2, 60, 1, m.xMunCarrega, "Nome do Município de Carregamento"));
  }
  if (ide.infMunCarrega.Count() > 50) AlertaOcorrencias("#20", "infMunCarrega", 50);
  for (const auto& p : ide.infPercurso) {
    Node c = g.addChild("infPercurso");
    c.appendChild(Campo(tcStr, "#24", "UFPer", 2, 2, 1, p.UFPer, "Sigla da UF do percurso do veículo"));
  }
  if (ide.infPercurso.Count() > 25) AlertaOcorrencias("#24", "infPercurso", 25);
  // A date of zero means no planned start was given, and the element is omitted.
  if (ide.dhIniViagem > 0)
    g.appendChild(CampoDataHora("#024a", "dhIniViagem", 1, ide.dhIniViagem, "Data e Hora previstas de Inicio da Viagem"));
  // The indicator is written for "yes" alone; any other value is expressed by leaving the element
  // out.
  if (MDFe.infMDFe.versao >= 3.0 && ide.indCanalVerde == tiSim)
    g.appendChild(Campo(tcStr, "#27", "indCanalVerde", 1, 1, 0, IndicadorToStr(ide.indCanalVerde),
                        "Indicador de Canal Verde"));
  if (MDFe.infMDFe.versao >= 3.0 && ide.indCarregaPosterior == tiSim)
    g.appendChild(Campo(tcStr, "#27", "indCarregaPosterior", 1, 1, 0, IndicadorToStr(ide.indCarregaPosterior),
                        "Indicador de Carregamento Posterior"));
  return g;
}

Node TMDFeXmlWriter::GerarEmit() {
  const Temit& e = MDFe.emit;
  Node g = CriarElemento("emit");
  g.appendChild(AdicionarCampoCNPJCPF("#26", "#26a", e.CNPJCPF));
  g.appendChild(Campo(tcStr, "#26", "IE", 2, 14, 1, OnlyNumbers(e.IE), "Inscrição Estadual"));
  // The registration check is opt-in. It needs the state abbreviation, obtained from Ide.cUF,
  // because the rules for the number differ from state to state.
  if (Opcoes().ValidarInscricoes) {
    if (e.IE.empty()) AdicionarAlerta("#26", "IE", "Inscrição Estadual", kNenhumValor);
    else if (!ValidarIE(e.IE, CodigoUFToUF(MDFe.Ide.cUF)))
      AdicionarAlerta("#26", "IE", "Inscrição Estadual", kConteudoInvalido);
  }
  g.appendChild(Campo(tcStr, "#22", "xNome", 2, 60, 1, e.xNome, "Razão social ou Nome"));
  g.appendChild(Campo(tcStr, "#23", "xFant", 1, 60, 0, e.xFant, "Nome fantasia"));
  g.appendChild(GerarEnderEmit());
  return g;
}

// The three references are both input and output. Any country other than 1058 gets the fixed
// foreign trio, whatever the options say; otherwise nothing changes unless NormatizarMunicipios is
// on.
void TMDFeXmlWriter::AjustarMunicipioUF(int& cMun, std::string& xMun, std::string& uf, int cPais) {
  if (cPais != 1058) {
    cMun = 9999999;
    xMun = "EXTERIOR";
    uf = "EX";
    return;
  }
  if (!Opcoes().NormatizarMunicipios) return;
  // One missing half is looked up from the other: a zero code is searched by name and state, and
  // an empty name is searched by code. When both are present they are kept as they are.
  if (cMun == 0 && xMun != "EXTERIOR") {
    cMun = ObterCodigoMunicipio(xMun, uf, Opcoes().PathArquivoMunicipios);
  } else if (xMun.empty() && cMun != 9999999) {
    ObterMunicipioPeloCodigo(cMun, uf, Opcoes().PathArquivoMunicipios, xMun, true);
  }
}

Node TMDFeXmlWriter::GerarEnderEmit() {
  const TenderEmit& en = MDFe.emit.enderEmit;
  // Working copies keep the normalised values out of the model: the XML may carry a completed
  // municipality while emit.enderEmit stays as the caller filled it.
  int cMun = en.cMun;
  std::string xMun = en.xMun, uf = en.UF;
  // The country is fixed at 1058, so the foreign branch cannot apply to the issuer's address.
  AjustarMunicipioUF(cMun, xMun, uf, 1058);
  Node g = CriarElemento("enderEmit");
  g.appendChild(Campo(tcStr, "#34", "xLgr", 2, 60, 1, en.xLgr, "Logradouro"));
  g.appendChild(Campo(tcStr, "#35", "nro", 1, 60, 1, AjustarNumeroLogradouro(Opcoes().AjustarTagNro, en.nro),
                      "Número do Logradouro"));
  g.appendChild(Campo(tcStr, "#36", "xCpl", 1, 60, 0, en.xCpl, "Complemento"));
  g.appendChild(Campo(tcStr, "#37", "xBairro", 2, 60, 1, en.xBairro, "Bairro"));
  g.appendChild(Campo(tcInt, "#38", "cMun", 7, 7, 1, cMun, "Código IBGE do município"));
  if (!ValidarMunicipio(cMun)) AdicionarAlerta("#29", "cMun", "Código IBGE do município", kConteudoInvalido);
  g.appendChild(Campo(tcStr, "#39", "xMun", 2, 60, 1, xMun, "Nome do município"));
  g.appendChild(Campo(tcInt, "#40", "CEP", 8, 8, 1, en.CEP, "CEP"));
  g.appendChild(Campo(tcStr, "#41", "UF", 2, 2, 1, uf, "Sigla da UF"));
  if (!ValidarUF(uf)) AdicionarAlerta("#32", "UF", "Sigla da UF", kConteudoInvalido);
  g.appendChild(Campo(tcStr, "#42", "fone", 7, 12, 0, OnlyNumbers(en.fone), "Telefone"));
  g.appendChild(Campo(tcStr, "#43", "email", 1, 60, 0, en.email, "Endereço de E-mail"));
  return g;
}

// Values are set as plain text and bypass Campo, so no length check or alert applies to the
// protocol. The version attribute is the manifest's own.
Node TMDFeXmlWriter::GerarProtMDFe() {
  const TProcDFe& p = MDFe.procMDFe;
  Node prot = CriarElemento("protMDFe");
  prot.setAttribute("versao", VersaoTexto());
  Node inf = prot.addChild("infProt");
  inf.addChild("tpAmb").setText(TipoAmbienteToStr(p.tpAmb));
  inf.addChild("verAplic").setText(p.verAplic);
  inf.addChild("chMDFe").setText(p.chDFe);
  // The receipt time carries the offset in both layouts, unlike the dates written through
  // CampoDataHora.
  inf.addChild("dhRecbto").setText(DataHoraComFuso(p.dhRecbto, MDFe.Ide.cUF));
  inf.addChild("nProt").setText(p.nProt);
  inf.addChild("digVal").setText(p.digVal);
  inf.addChild("cStat").setText(std::to_string(p.cStat));
  inf.addChild("xMotivo").setText(p.xMotivo);
  return prot;
}

}  // namespace fiscal::mdfe
